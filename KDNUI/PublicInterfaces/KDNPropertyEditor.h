#ifndef KDNPropertyEditor_h
#define KDNPropertyEditor_h
// The property editor "KDNPropertyEditor" of CATIA's properties dialog: the
// PDM properties of the selected tree node in properties mode (the schema
// form "Properties"), built in the editor page for the first tree node; with
// several tree nodes selected the frame is hidden and committing or
// cancelling does nothing. Committing sends nothing to the PDM server, and a
// failure of the frame is left alone. Made by its factory
// (KDNPropertyEditorFactory.h).

#include "CATEditor.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATUnicodeString.h"

class CATDialog;
class KDNPdmPropertiesMainFrame;

class KDNPropertyEditor : public CATEditor {
  CATDeclareClass;

 public:
  KDNPropertyEditor();
  ~KDNPropertyEditor() override;

  // The selected elements behind which a tree node stands; the others are
  // traced and skipped. An error raised here is shown.
  void ExtractFromSelection(CATListValCATBaseUnknown_var& oExtract,
                            const CATListValCATBaseUnknown_var* ipSelection) override;
  // Keeps the page and builds the frame; a null page is raised.
  void BuildEditor(CATDialog* iPage) override;
  // Ends the frame built before and builds a new one.
  void SetPropertyValue(CATListValCATBaseUnknown_var& iObjects, CATEditPropertiesMode iMode) override;
  // Apply and Cancel of a shown frame.
  void CommitModification(CATListValCATBaseUnknown_var& iObjects) override;
  void CancelModification(CATListValCATBaseUnknown_var& iObjects) override;
  void CloseWindowFromEditor() override;
  CATUnicodeString GetEditorTitle() override;
  void SetEditorSize(int& oSize) override;

  KDNPdmPropertiesMainFrame* GetMainFrame() const { return m_pPdmPropertiesMainFrame; }
  const CATListValCATBaseUnknown_var& GetRepNodes() const { return m_ListOfRepNodes; }
  CATDialog* GetEditorPage() const { return m_pEditorPage; }

 private:
  // The frame is a child of the page: the page's dialog ends it, except the
  // one the editor replaces or whose build failed, which the editor ends.
  KDNPdmPropertiesMainFrame* m_pPdmPropertiesMainFrame = nullptr;
  CATListValCATBaseUnknown_var m_ListOfRepNodes;
  CATDialog* m_pEditorPage = nullptr;
};

#endif
