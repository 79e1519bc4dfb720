#ifndef CATEditor_h
#define CATEditor_h
// The base of property editors: implements CATIEditProperties with answers
// that do nothing (no objects handled, nothing built, an empty title, size
// 0, redraw after a commit, no undo); an editor overrides what it needs.

#include "CATIEditProperties.h"
#include "CATMetaClass.h"

class CATEditor : public CATIEditProperties {
  CATDeclareClass;

 public:
  CATEditor();
  ~CATEditor() override;

  void ExtractFromSelection(CATListValCATBaseUnknown_var& oExtract,
                            const CATListValCATBaseUnknown_var* ipSelection) override;
  void BuildEditor(CATDialog* iPage) override;
  void SetPropertyValue(CATListValCATBaseUnknown_var& iObjects, CATEditPropertiesMode iMode) override;
  void CommitModification(CATListValCATBaseUnknown_var& iObjects) override;
  void CancelModification(CATListValCATBaseUnknown_var& iObjects) override;
  CATBoolean OKToRepaintOnCommit() override;
  void CloseWindowFromEditor() override;
  CATUnicodeString GetEditorTitle() override;
  void SetEditorSize(int& oSize) override;
  CATBoolean GetUndoFromEditor() override;
};

#endif
