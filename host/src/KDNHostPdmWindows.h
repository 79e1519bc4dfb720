#ifndef KDNHostPdmWindows_h
#define KDNHostPdmWindows_h
// The PDM windows of the interactive session, as the user opens, selects
// in, closes and reads them:
//
//   open pdmwindow                 a new PDM window, as the menu's new-window
//                                  header makes it (its command runs at once)
//   select pdm WINDOW NODE ...     selects the tree node reached from a root
//                                  of the window by the display strings given,
//                                  one word each (the window becomes the
//                                  current one first, as a click in it does)
//   select more pdm WINDOW NODE ...  the same, added to the selection (a
//                                  control click)
//   contextmenu pdm WINDOW NODE ... ITEM
//                                  a right click on the node (reached as for
//                                  select; a node outside the selection
//                                  becomes the selection), then the entry
//                                  ITEM of its context menu as the user reads
//                                  it ("SUBMENU/ENTRY" inside a sub-menu); the
//                                  entry's command runs at once
//   window WINDOW close            the user closes the window (it leaves the
//                                  layout: its deletion)
//   dump tree WINDOW               the tree the window's navigator shows, one
//                                  line a node, two blanks a level
//   dump windows                   the windows of the layout (KDNHostDialogs),
//                                  then each PDM window with its data: title,
//                                  kind, roots
//
// WINDOW is a window's base name as `dump windows` prints it (a PDM
// window's title), NAME#N for the N-th of several.

#include <iosfwd>
#include <string>
#include <vector>

#include "KDNHostSession.h"

class CATCmdContainer;
struct KDNHostScriptLine;

class KDNHostPdmWindows {
 public:
  // Whether the line is one of those above.
  static bool IsPdmWindowLine(const std::string& iVerb, const std::vector<std::string>& iArguments);
  // What is wrong with such a line; "" when nothing.
  static std::string CheckLine(const std::string& iVerb, const std::vector<std::string>& iArguments);
  static KDNHostOutcome Run(const KDNHostScriptLine& iLine, std::ostream& out);
  // Prints the context menu (and the object's own sub-menu, when not null)
  // as the user reads it, one entry a line; the number of entries.
  static int PrintMenu(const CATCmdContainer* pMenu, const CATCmdContainer* pObjectSubMenu, std::ostream& out);
  // The user picks the entry ITEM ("SUBMENU/ENTRY" inside a sub-menu, "#N"
  // for an entry without text) of the open menu (pObjectSubMenu, may be
  // null: a sub-menu of the object after the menu's own entries); iWhere
  // names the menu in failures. Both menus are released. The entry's
  // command starts and the loop runs until idle.
  static KDNHostOutcome PickMenuEntry(CATCmdContainer* pMenu, CATCmdContainer* pObjectSubMenu,
                                      const std::string& Item, const std::string& iWhere);
};

#endif
