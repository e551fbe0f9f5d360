// The factory of the circle text's editor sheet.
#include "kernel/text/CircleTextSheet.h"

namespace {

// The static is built on the first call, so a factory can be installed from another static
// initialiser, whatever the order of initialisation.
CircleTextSheet::Factory& installedFactory()
{
    static CircleTextSheet::Factory factory;
    return factory;
}

} // namespace

CircleTextSheet::~CircleTextSheet() = default;

void CircleTextSheet::setFactory(Factory factory)
{
    installedFactory() = std::move(factory);
}

std::unique_ptr<CircleTextSheet> CircleTextSheet::make()
{
    const Factory& factory = installedFactory();
    return factory ? factory() : nullptr;
}
