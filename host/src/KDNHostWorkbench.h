#ifndef KDNHostWorkbench_h
#define KDNHostWorkbench_h
// The workbench the interactive session starts in, as CATIA sets it up:
// every general-workshop add-in of the dictionary asked for its commands
// (the first run makes the session event publisher) and its toolbar. When a
// window of a CATPart or CATDrawing document first becomes the current one,
// the part or drawing workbench is set up the same way, its own add-ins
// after the general ones. The headers and toolbars are released when the
// session ends.
//
//   dump headers    every declared command header, one line each: identifier,
//                   available or unavailable, its command class
//   script begin|end
//                   what an automation script does when it starts and ends
//                   (KDNUserInterfaceUtil::SetScriptIsRunning): the script
//                   action events, the headers greyed while it runs
//   dump toolbars   the toolbars of the set-up in order, each entry indented
//                   under its toolbar: starter name -> header identifier and
//                   that header's state; a flyout as a nested block
//
// The state changes of the workbench's headers are not printed after each
// action (a login changes most of them): dump headers shows them.

#include <iosfwd>
#include <string>

#include "KDNHostSession.h"

class CATCommandHeader;

class KDNHostWorkbench {
 public:
  // Sets the workbench up; says what could not be made.
  static void Start(std::ostream& out);
  // Releases the workbench's headers and toolbars (before the frame goes).
  static void End();
  // Whether the header of that identifier is one the workbench made.
  static bool IsWorkbenchHeader(const std::string& iId);
  static KDNHostOutcome DumpHeaders(std::ostream& out);
  // The title the frame shows for the header: its own title, else the text
  // of its resource catalogues (GetResourceFile, its own level first) under
  // the catalogue's name, ".", the header's identifier and ".Title"; empty
  // when neither gives one.
  static std::string HeaderTitle(CATCommandHeader* iHeader);
  static KDNHostOutcome DumpToolbars(std::ostream& out);
  static KDNHostOutcome Script(bool iBegin);
};

#endif
