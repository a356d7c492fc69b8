// A device header that reaches up into the window: the include check must
// refuse this tree.
#include "device/DeviceFacts.h"
#include "ui/TabWSC.h"
