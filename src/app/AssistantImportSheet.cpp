/*
 * Keeps one factory for the whole program in a function-local static, made on first use; create()
 * answers null while it is empty.
 */
#include "app/AssistantImportSheet.h"

namespace {

AssistantImportSheet::Factory& installedFactory()
{
    static AssistantImportSheet::Factory factory;
    return factory;
}

} // namespace

void AssistantImportSheet::setFactory(Factory factory)
{
    installedFactory() = std::move(factory);
}

std::unique_ptr<AssistantImportSheet> AssistantImportSheet::create(int category)
{
    return installedFactory() ? installedFactory()(category) : nullptr;
}
