#ifndef KDNHostDialogView_h
#define KDNHostDialogView_h
// A dialog as its user reads it (`dump dialog NAME` without the verbose
// switch): its title, then what it shows, in the order of its widgets, one
// line each, two blanks deeper per titled frame:
//
//   dialog "Log in to PDM"
//     User: "demo" *                     an editor by its label, its text
//     Password: "*************"          (a password as stars)
//     Object type: "CAD Product" (choices "CAD", "Document", "CAD Product")
//     [x] Create new versions            a check button; (o) / ( ) a radio button
//     list: columns "Number", "Name"     a multi-column list and its rows
//       row 0 (selected): "BIKE-100", "Bike"
//     The action succeeded.              a label no field takes
//     [Update (disabled)] [Close]        push buttons, then the window's own
//
// Hidden widgets (and all inside them), separators, context menus not open,
// labels without text and the labels a field takes are left out; a list
// without a label is "list", any other field without one goes by the name a
// script gives it; " (disabled)" and " (read-only)" where they apply. The
// verbose switch prints the whole widget tree instead (CATDlgWidgetDriver).

#include <iosfwd>
#include <string>

#include "KDNHostSession.h"

class CATDialog;
class CATDlgDialog;

class KDNHostDialogView {
 public:
  // Prints the lines (two blanks in front of each); the summary counts them.
  static KDNHostOutcome Print(CATDlgDialog* pDialog, const std::string& iName, std::ostream& out);

  // ---- as the action summaries read the widgets (KDNHostDialogs.cpp) ----
  // A dialog or widget as the summaries name it: its title in quotes, else
  // its label, else the script's name iName.
  static std::string SeenOf(const CATDialog* pObject, const std::string& iName);
  // The text of a field's label ("" for none), and the label's widget.
  static std::string LabelOf(const CATDialog* pWidget);
  static const CATDialog* LabelWidgetOf(const CATDialog* pWidget);
  // What a check or radio button is known by: the option beside it, its
  // title, its label, the line it stands on ("" for none).
  static std::string OptionOf(const CATDialog* pWidget);
};

#endif
