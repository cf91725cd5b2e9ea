#include "ChildForms.h"

#include "WindowRegistry.h"

// A new form goes into the window registry (WindowRegistry.cpp), with its menu place and help topic.
ChildFormFactories ChildForms::all()
{
    ChildFormFactories factories;
    for (const WindowRegistry::Entry& entry : WindowRegistry::entries()) {
        if (entry.make)
            factories.insert(entry.menuItem, entry.make);
    }
    return factories;
}
