#pragma once

#include <QByteArray>

#include <cstddef>
#include <cstdint>

// A headless GUI application (fonts and images need one) with log output
// silenced, made once before the first input.
void prepareFuzzing();

inline QByteArray fuzzInput(const uint8_t* data, size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

// Stops the run when a property that must hold does not.
void fuzzCheck(bool condition, const char* what);
