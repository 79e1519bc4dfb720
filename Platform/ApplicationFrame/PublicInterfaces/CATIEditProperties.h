#ifndef CATIEditProperties_h
#define CATIEditProperties_h
// A property editor: one page of the properties dialog (CATEditPropertiesDialog.h)
// for the selected objects it handles. The dialog asks the editor which of
// the selected objects it handles (ExtractFromSelection), lets it build its
// page (BuildEditor) and fill it (SetPropertyValue), and hands it the user's
// commit (OK, Apply) and cancel.

#include "CATBaseUnknown.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATMacForIUnknown.h"
#include "CATUnicodeString.h"

class CATDialog;

extern const IID IID_CATIEditProperties;

// How the editor may change the objects.
enum CATEditPropertiesMode { ModeReadOnly = 0, ModeReadWrite = 1 };

class CATIEditProperties : public virtual CATBaseUnknown {
  CATDeclareInterface;

 public:
  // The objects of *ipSelection (null: none) the editor handles, into
  // oExtract (emptied first).
  virtual void ExtractFromSelection(CATListValCATBaseUnknown_var& oExtract,
                                    const CATListValCATBaseUnknown_var* ipSelection) = 0;
  // Builds the editor's content in the page (a dialog of the properties
  // dialog).
  virtual void BuildEditor(CATDialog* iPage) = 0;
  // Shows the objects' values again.
  virtual void SetPropertyValue(CATListValCATBaseUnknown_var& iObjects, CATEditPropertiesMode iMode) = 0;
  // The user commits (OK or Apply) or cancels.
  virtual void CommitModification(CATListValCATBaseUnknown_var& iObjects) = 0;
  virtual void CancelModification(CATListValCATBaseUnknown_var& iObjects) = 0;
  // Whether the documents are redrawn after a commit.
  virtual CATBoolean OKToRepaintOnCommit() = 0;
  // The properties dialog closes.
  virtual void CloseWindowFromEditor() = 0;
  // The page's title.
  virtual CATUnicodeString GetEditorTitle() = 0;
  // The size of the page the editor asks for.
  virtual void SetEditorSize(int& oSize) = 0;
  // Whether a commit can be undone.
  virtual CATBoolean GetUndoFromEditor() = 0;
};

CATDeclareHandler(CATIEditProperties, CATBaseUnknown);

#endif
