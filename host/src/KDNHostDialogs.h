#ifndef KDNHostDialogs_h
#define KDNHostDialogs_h
// The lines of a script that fill and read the widgets of a dialog, as a
// person would (the widget driver, CATDlgWidgetDriver.h):
//
//   dialog NAME set FIELD TEXT          types the whole text into an editor
//   dialog NAME set FIELD @FILE         ... the text read from a file (passwords)
//   dialog NAME commit FIELD            leaves the field: modify, focus-out
//   dialog NAME select FIELD TEXT       a combo's or a list's line by its text
//   dialog NAME select FIELD "#N[,#N..]"  ... by number (from 0; in quotes, or
//                                       the "#" starts a comment); a list's lines
//   dialog NAME type FIELD TEXT         types into a combo that takes typed text
//   dialog NAME check FIELD on|off      a check button (FIELD/ITEM: one of a frame)
//   dialog NAME choose FIELD ITEM       the radio button ITEM of FIELD
//   dialog NAME row FIELD R[,R..]       selects rows of a multi-column list
//   dialog NAME activate FIELD R        double clicks a row
//   dialog NAME cell FIELD R C TEXT     changes a cell of an editable column
//   dialog NAME press WIDGET            a push button, or OK|Apply|Cancel|Close, or
//                                       WindowClose (the window's close box)
//   expect field NAME FIELD VALUE       what the field shows
//   expect sensitive|insensitive NAME WIDGET
//   dump dialog NAME                    the widget tree with its values
//   window NAME hide|minimize|restore|activate
//   dump windows
//   relogin @FILE                       logs in again in the login dialog an
//                                       expired session opened (password from
//                                       the file, then OK)
//
// FIELD is the widget's name (an attribute's name), or a path of names
// ("Form Attribute List Container#2/item_number") where one name stands for
// several widgets; "#N" alone (in quotes) is the N-th widget without any
// name (a product list's line check button). A person's change first leaves
// the field that had the focus (its modify and focus-out). A multi-line editor's lines are written
// "line1|line2". A text beginning with "#" that is no list of line numbers
// is a line's text. A password is never written into a script: a password
// editor takes its text from a file only, and the echo of a "set" line of
// the login's password field masks it.

#include <iosfwd>
#include <string>
#include <vector>

#include "KDNHostSession.h"

class CATFrmWindow;
struct KDNHostScriptLine;

class KDNHostDialogs {
 public:
  // Whether the line is one of those above.
  static bool IsDialogLine(const std::string& iVerb, const std::vector<std::string>& iArguments);
  // What is wrong with such a line; "" when nothing.
  static std::string CheckLine(const std::string& iVerb, const std::vector<std::string>& iArguments);
  // Whether the echo of the line hides argument iIndex (a password typed
  // into the login's password field).
  static bool MasksArgument(const std::string& iVerb, const std::vector<std::string>& iArguments, size_t iIndex);

  // The interactive session starts recording what the person does, and ends
  // it.
  static void Start();
  static void End();
  // Runs one such line.
  static KDNHostOutcome Run(const KDNHostScriptLine& iLine, std::ostream& out);
  // The window of the layout named NAME or NAME#N (as the window lines name
  // it); null with the reason in *pFailure.
  static CATFrmWindow* FindWindow(const std::string& iName, KDNHostOutcome* pFailure);
  // Prints, two blanks in front of each line, the notifications the widgets
  // sent since the last call ("notification modify of item_name").
  static void PrintRecord(std::ostream& out);
};

#endif
