#pragma once

#include "TestComponent.h"
#include "kernel/model/CFTComponentFactory.h"

#include <map>

// Components for the design-model tests: a chosen class number, an optional
// linked partner, a text category, and records of what the element handed
// them. Each instance counts its deletions so that tests can see every
// object deleted exactly once.
class ModelComponent : public TestComponent {
public:
    explicit ModelComponent(int classID = 20, double x = 0, double y = 0, double w = 10, double h = 10)
        : TestComponent(x, y, w, h)
        , mClassID(classID)
    {
        ++liveCount();
    }
    ~ModelComponent() override
    {
        ++deletions()[this];
        --liveCount();
    }

    int getClassID() const override { return mClassID; }
    CFTComponent* GetLinked() const override { return partner; }
    textCategory GetTextCategory() const override { return category; }
    void SetValue(CDDVariant value) override
    {
        lastValue = value;
        ++valueCount;
    }
    using CFTComponent::SetValue;
    void DrawWithBleeds(CDDDrawer*, bool, const CFTComponentsInterface*, double bleed, double, double, double, double,
        bool, bool, bool) override
    {
        lastBleed = bleed;
    }
    void updateCoordWithKoeff(double kx, double ky, double, double) override
    {
        lastKx = kx;
        lastKy = ky;
    }
    void Reset() override { ++resets; }

    bool hasShadowField() const { return mbHasShadow; }

    static int& liveCount()
    {
        static int count = 0;
        return count;
    }
    static std::map<const void*, int>& deletions()
    {
        static std::map<const void*, int> counts;
        return counts;
    }

    int mClassID;
    CFTComponent* partner = nullptr;
    textCategory category = tcNone;
    CDDVariant lastValue;
    int valueCount = 0;
    double lastBleed = -1.0;
    double lastKx = 0.0;
    double lastKy = 0.0;
    int resets = 0;
    CFTComponent* defaultsGiven = nullptr;
};

// Registers stand-ins for the classes the factory makes, for the life of
// a test: each makes a ModelComponent with the class number the real class
// writes and remembers the defaults component it was handed.
class FactoryStandIns {
public:
    FactoryStandIns()
    {
        CFTComponentFactory::registerCreator(
            "CFTFilledBasicShape", [](CFTComponent* d) -> CFTComponent* { return made(new ModelComponent(20), d); });
        CFTComponentFactory::registerCreator(
            "CFTAText", [](CFTComponent* d) -> CFTComponent* { return made(new ModelComponent(3), d); });
        CFTComponentFactory::registerCreator("CFTPicture", [](CFTComponent* d) -> CFTComponent* {
            lastPictureClass() = "CFTPicture";
            return made(new ModelComponent(6), d);
        });
        CFTComponentFactory::registerCreator("CFTExtPicture", [](CFTComponent* d) -> CFTComponent* {
            lastPictureClass() = "CFTExtPicture";
            return made(new ModelComponent(6), d);
        });
    }
    ~FactoryStandIns()
    {
        for (const char* name : { "CFTFilledBasicShape", "CFTAText", "CFTPicture", "CFTExtPicture" })
            CFTComponentFactory::registerCreator(name, nullptr);
    }
    static const char*& lastPictureClass()
    {
        static const char* name = nullptr;
        return name;
    }

private:
    static CFTComponent* made(ModelComponent* c, CFTComponent* defaults)
    {
        c->defaultsGiven = defaults;
        return c;
    }
};
