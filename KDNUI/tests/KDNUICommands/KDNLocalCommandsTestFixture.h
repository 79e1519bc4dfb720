#ifndef KDNLocalCommandsTestFixture_h
#define KDNLocalCommandsTestFixture_h
// Commands run as a user starts them: the process state of a test, the
// application frame with its window layout, no batch mode, and the records
// of boxes and dialogs emptied; the loop is run before the frame goes.

#include "KDNInteractiveDialogTest.h"

class KDNInteractiveCommandTest : public KDNInteractiveDialogTest {};

#endif
