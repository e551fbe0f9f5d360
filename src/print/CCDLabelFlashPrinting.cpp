#include "print/CCDLabelFlashPrinting.h"

CCDLabelFlashPrinting& CCDLabelFlashPrinting::sharedLableFlashController()
{
    static CCDLabelFlashPrinting controller;
    return controller;
}
