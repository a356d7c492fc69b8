// The window may include the layers below it.
#include "workers/Workers.h"
#include "device/DeviceFacts.h"
