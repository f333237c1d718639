// The data module's application events: when the message queue runs empty,
// whatever busy cursor was left behind goes back to the default.
#pragma once

#include "Application.h"

// Creates evnMain, owned by the data module, with its OnIdle handled.
TApplicationEvents* CreateModuleEvents(TComponent* dataModule);

void evnMainIdle(TObject* sender, bool& done);
