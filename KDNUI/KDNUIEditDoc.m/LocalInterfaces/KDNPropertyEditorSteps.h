#ifndef KDNPropertyEditorSteps_h
#define KDNPropertyEditorSteps_h
// The steps the two property editors of tree nodes (KDNPropertyEditor,
// KDNUpdateItemEditor) take alike, on the editor's own fields: the tree
// nodes behind the selection, and the PDM properties main frame built in
// the editor page for the first tree node when the node's schema class has
// the editor's form ("UpdateItem" in update-item mode, else "Properties").
// With several tree nodes the frame is built hidden. pcContext is the
// trace context of the editor's operation ("KDNPropertyEditor::BuildEditor").

#include "CATBaseUnknown.h"
#include "CATEditor.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATUnicodeString.h"

class CATDialog;
class KDNPdmPropertiesMainFrame;

// Empties both lists, then appends each selected element behind which a
// tree node stands (and the node); the others are traced and skipped. An
// error raised on the way is shown; the lists keep what they got.
void KDNPropertyEditorExtract(const char* pcContext, CATListValCATBaseUnknown_var& oExtract,
                              CATListValCATBaseUnknown_var& ListOfRepNodes,
                              const CATListValCATBaseUnknown_var* ipSelection);

// Builds the frame under the page for the first tree node into
// rpPdmPropertiesMainFrame (null when no frame is built).
void KDNPropertyEditorBuildFrame(const char* pcContext, bool bUpdateItem, CATDialog* pEditorPage,
                                 const CATListValCATBaseUnknown_var& ListOfRepNodes,
                                 KDNPdmPropertiesMainFrame*& rpPdmPropertiesMainFrame);

// Whether commit and cancel act: a frame that is not hidden.
bool KDNPropertyEditorFrameIsShown(const KDNPdmPropertiesMainFrame* pPdmPropertiesMainFrame);

// The factory's answer for a new editor: the interface named, which keeps the
// editor; null, the editor ended at once, when it offers none.
CATBaseUnknown* KDNPropertyEditorAnswer(CATEditor* pEditor, const CATUnicodeString& iInterfaceName);

// The page title, from the catalogue "KDNPdmPropertiesDialog".
CATUnicodeString KDNPropertyEditorTitle(bool bUpdateItem);

#endif
