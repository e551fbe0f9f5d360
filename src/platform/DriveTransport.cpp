// The shared drive transport.
#include "platform/DriveTransport.h"

#include "platform/SgIoTransport.h"

namespace {
DriveTransport* installedTransport = nullptr;
}

DriveTransport::~DriveTransport() = default;

DriveTransport& DriveTransport::shared()
{
    // Constructed on the first call even when another transport is installed; clearing the
    // installed pointer falls back to this same object.
    static SgIoTransport linuxTransport;
    return installedTransport ? *installedTransport : linuxTransport;
}

void DriveTransport::setShared(DriveTransport* transport)
{
    installedTransport = transport;
}
