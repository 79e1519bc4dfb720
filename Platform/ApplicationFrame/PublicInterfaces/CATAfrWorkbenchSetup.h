#ifndef CATAfrWorkbenchSetup_h
#define CATAfrWorkbenchSetup_h
// Setting up a workbench, as the application does when the user enters one:
// every add-in the dictionary declares for the general workshop
// ("<late type> CATIAfrGeneralWksAddin <library>") is made by its late type
// (its library loaded first) and asked for its commands; then each, in the
// same order, for its toolbar. The part workbench ("Part") also sets up the
// add-ins of CATIPrtWksAddin, the drawing workbench ("Drawing") those of
// CATIDRWFRAMEAddin, after the general ones. The frame and its layout must exist first:
// the headers follow the layout's window activation.
//
// The application owns what the add-ins hand over: the command headers they
// declare and the toolbars they return are kept until
// CATAfrEndWorkbenches, which releases them (before the frame goes).
// Every set-up makes a complete new set of headers and toolbars; a header
// identifier declared again names the newest header (CATCommandHeader.h).

#include <string>
#include <vector>

#include "CATBaseUnknown.h"

class CATCmdContainer;
class CATFrmEditor;

struct CATAfrToolbar {
  std::string workbench;  // the workbench set up
  std::string addin;      // the late type of the add-in that made it
  CATCmdContainer* toolbar = nullptr;
  int visibility = 0;     // the view it asked for (0, 0 without)
  int position = 0;
};

// Sets up the workbench iWorkbench. S_OK when every add-in was made and
// asked; E_FAIL when one could not be made (the others are set up all the
// same); each such add-in is named in *oProblems when given.
HRESULT CATAfrSetUpWorkbench(const char* iWorkbench, std::vector<std::string>* oProblems = nullptr);

// A window of a new editor has become the current one: as CATIA does for
// every editor, the headers the set-ups show (the ones their identifiers
// name) are copied for it through their Clone, while that editor is the
// current one, so that a header whose copying registers something with the
// current document (a context-menu provider) does so for this document too.
// The copies are kept, undeclared (each identifier keeps naming the header
// it named), while the editor lives: when it closes (its document leaves the
// session, CATFrmEditor::EDITOR_CLOSE_ENDED) they are released with their
// callbacks, and CATAfrEndWorkbenches releases those of the editors still
// open. A set-up made while the editor is current already copied its headers
// for it (those stay until the set-ups end).
void CATAfrCopyHeadersForEditor();
// While CATAfrCopyHeadersForEditor copies the headers: the editor they are
// copied for (each copy is shown in that editor's windows only); null
// otherwise, also while a set-up makes the copies it shows.
CATFrmEditor* CATAfrEditorOfHeaderCopies();

// The toolbars of every set-up so far, oldest first.
const std::vector<CATAfrToolbar>& CATAfrGetToolbars();

// The headers the set-ups took over, oldest first (no reference added).
const std::vector<class CATCommandHeader*>& CATAfrGetWorkbenchHeaders();

// Releases the headers and toolbars of every set-up.
void CATAfrEndWorkbenches();

#endif
