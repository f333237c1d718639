#include "DataModuleEvents.h"

TApplicationEvents* CreateModuleEvents(TComponent* dataModule)
{
    auto* events = new TApplicationEvents(dataModule);
    events->SetName("evnMain");
    events->OnIdle = evnMainIdle;
    return events;
}

// Done stays as it comes (true): the loop then waits for the next message.
void evnMainIdle(TObject*, bool&)
{
    Screen->SetCursor(crDefault);
}
