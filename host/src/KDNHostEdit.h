#ifndef KDNHostEdit_h
#define KDNHostEdit_h
// CATIA's Edit commands as the user picks them in the current window:
//
//   edit copy      copies the selected nodes (the frame's copy command on
//                  the window's tree container)
//   edit paste     pastes onto the selected node, or into the window when
//                  nothing is selected
//   edit delete    deletes the selected nodes
//   edit properties
//                  opens the properties dialog of the selected nodes
//                  ("CATEditPropertiesDialog" on the application window):
//                  one page per property editor the nodes name, which the
//                  dialog lines then fill; OK and Apply commit the pages,
//                  Cancel and the close box drop them
//
//   tools options PAGE
//                  CATIA's Tools > Options, showing the page of the settings
//                  editor PAGE ("CATToolsOptionsDialog" on the application
//                  window, titled "Options"): OK commits the page, Cancel and
//                  the close box drop its changes, the push button
//                  "ResetButton" gives its settings the administrator's
//                  values; refused when no editor of that name exists
//
// For the edit commands the current window must be a PDM window (select pdm makes it current);
// a command the window does not offer is refused, as its greyed menu entry
// would be. What the commands show (boxes, the information list) is printed
// as it comes.

#include <iosfwd>
#include <string>
#include <vector>

#include "KDNHostSession.h"

struct KDNHostScriptLine;

class KDNHostEdit {
 public:
  static bool IsEditLine(const std::string& iVerb);
  // What is wrong with such a line; "" when nothing.
  static std::string CheckLine(const std::vector<std::string>& iArguments);
  static KDNHostOutcome Run(const KDNHostScriptLine& iLine, std::ostream& out);
  // tools options PAGE (see above).
  static KDNHostOutcome ToolsOptions(const std::string& iPage);
};

#endif
