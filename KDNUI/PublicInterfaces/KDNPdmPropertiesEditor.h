#ifndef KDNPdmPropertiesEditor_h
#define KDNPdmPropertiesEditor_h
// The base of the two property editors of tree nodes in CATIA's properties
// dialog (KDNPropertyEditor, KDNUpdateItemEditor): the tree nodes behind the
// selection, the editor page CATIA gave, and the PDM properties main frame
// built in it for the first tree node when the node's schema class has the
// editor's form ("UpdateItem" in update-item mode, else "Properties"). With
// several tree nodes selected the frame is built hidden, and committing or
// cancelling does nothing; so it does without a frame. Each call of
// SetPropertyValue ends the frame built before and builds a new one.
//
// The frame is a child of the page: the page's dialog ends it, except the
// one the editor replaces or whose build failed, which the editor ends.

#include <string>

#include "CATEditor.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATMetaClass.h"
#include "CATUnicodeString.h"

class KDNPdmPropertiesMainFrame;

class KDNPdmPropertiesEditor : public CATEditor {
 public:
  // iEditorName: the editor's class name (its trace context); bUpdateItem:
  // the update-item mode.
  KDNPdmPropertiesEditor(const char* iEditorName, bool bUpdateItem);
  ~KDNPdmPropertiesEditor() override;

  // The selected elements behind which a tree node stands; the others are
  // traced and skipped. An error raised here is shown.
  void ExtractFromSelection(CATListValCATBaseUnknown_var& oExtract,
                            const CATListValCATBaseUnknown_var* ipSelection) override;
  // Keeps the page and builds the frame; a null page is raised.
  void BuildEditor(CATDialog* iPage) override;
  void SetPropertyValue(CATListValCATBaseUnknown_var& iObjects, CATEditPropertiesMode iMode) override;
  // Apply and Cancel of a shown frame; their failure goes to ReportFailure.
  void CommitModification(CATListValCATBaseUnknown_var& iObjects) override;
  void CancelModification(CATListValCATBaseUnknown_var& iObjects) override;
  void CloseWindowFromEditor() override;
  // The title of the mode, from the catalogue "KDNPdmPropertiesDialog".
  CATUnicodeString GetEditorTitle() override;
  void SetEditorSize(int& oSize) override;

  KDNPdmPropertiesMainFrame* GetMainFrame() const { return m_pPdmPropertiesMainFrame; }
  const CATListValCATBaseUnknown_var& GetRepNodes() const { return m_ListOfRepNodes; }
  CATDialog* GetEditorPage() const { return m_pEditorPage; }

  // A new editor of the class offering the interface named iInterfaceName
  // (one reference for the caller); null, the editor ended at once, when it
  // offers none. For the factories.
  template <class Editor>
  static CATBaseUnknown* NewEditorFor(const CATUnicodeString& iInterfaceName) {
    Editor* pEditor = new Editor();
    return Answer(pEditor, iInterfaceName);
  }

 protected:
  // What becomes of a failed Apply (iCall "m_pPdmPropertiesMainFrame->Apply")
  // or Cancel of the frame, at the file and line of the call.
  virtual void ReportFailure(HRESULT hr, const char* iCall, const char* iFile, int iLine) = 0;

 private:
  static CATBaseUnknown* Answer(KDNPdmPropertiesEditor* pEditor, const CATUnicodeString& iInterfaceName);
  void ExtractRepNodes(const std::string& Context, CATListValCATBaseUnknown_var& oExtract,
                       const CATListValCATBaseUnknown_var& Selection);
  void BuildFrame(const char* iOperation);
  bool FrameIsShown() const;

  KDNPdmPropertiesMainFrame* m_pPdmPropertiesMainFrame;
  CATListValCATBaseUnknown_var m_ListOfRepNodes;
  CATDialog* m_pEditorPage;
  const char* m_pcEditorName;
  bool m_bUpdateItem;
};

#endif
