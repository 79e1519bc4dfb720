#ifndef CATEditPropertiesDialog_h
#define CATEditPropertiesDialog_h
// The properties dialog of a selection (titled "Properties"): one page per property editor that
// the selected objects name (CATIRootProperties, the names in the order the
// objects give them, each once), made by name through the editor manager
// (CATEditorManager.h). An editor that handles none of the selected
// elements (ExtractFromSelection) gets no page. Each page is a frame of the
// dialog named after its editor and titled by it; the editor builds it
// (BuildEditor) and fills it (SetPropertyValue with the elements it took,
// read-write).
//
// The buttons: OK commits every editor and ends the dialog; Apply commits
// every editor and lets it show the values again (SetPropertyValue); Cancel
// and the close box cancel every editor and end the dialog. At its end the
// dialog tells the editors (CloseWindowFromEditor) and the objects
// (EditorsClosed), and releases the editors.
//
// The elements handed to the editors are the selection as the editor of a
// window holds it (path elements); the objects asked for their editors are
// the objects those elements designate, one per element.

#include "CATDlgDialog.h"
#include "CATIEditProperties.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATString.h"
#include <vector>

class CATEditPropertiesDialog : public CATDlgDialog {
  CATDeclareClass;

 public:
  CATEditPropertiesDialog(CATDialog* iParent, const CATListValCATBaseUnknown_var& iSelection,
                          const CATListValCATBaseUnknown_var& iObjects);

  // The pages, numbered from 1.
  int GetPageCount() const { return static_cast<int>(_pages.size()); }
  CATDialog* GetPage(int iNumber) const;
  CATIEditProperties* GetEditor(int iNumber) const;
  const CATString& GetEditorName(int iNumber) const;

 protected:
  ~CATEditPropertiesDialog() override;
  void OnEnd() override;

 private:
  struct Page {
    CATString name;
    CATIEditProperties* editor;
    CATDialog* frame;
    CATListValCATBaseUnknown_var objects;
  };
  void OnOK(CATCommand*, CATNotification*, CATCommandClientData);
  void OnApply(CATCommand*, CATNotification*, CATCommandClientData);
  void OnCancel(CATCommand*, CATNotification*, CATCommandClientData);
  void Close();

  CATListValCATBaseUnknown_var _selection;
  CATListValCATBaseUnknown_var _objects;
  std::vector<Page> _pages;
  bool _closed = false;
};

#endif
