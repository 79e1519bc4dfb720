#ifndef CATAfrWorkshopHeaders_h
#define CATAfrWorkshopHeaders_h
// Shared by the workbench and the workshop set-ups: the headers taken over.

#include <set>

class CATCommandHeader;
class CATFrmEditor;

// The headers declared now (the newest of each identifier).
std::set<CATCommandHeader*> CATAfrDeclaredHeaders();
// Takes over the headers declared since iBefore was taken.
void CATAfrTakeNewHeaders(const std::set<CATCommandHeader*>& iBefore);
// Releases the workshops' access trees (called by CATAfrEndWorkbenches).
void CATAfrEndWorkshops();
// Releases the header copies made for the editor (CATAfrCopyHeadersForEditor)
// when it closes; nothing for an editor that got none.
void CATAfrReleaseHeaderCopiesOf(const CATFrmEditor* iEditor);

#endif
