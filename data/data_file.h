#include "platform/host_files.h"  // the data files' host service moved to the platform
