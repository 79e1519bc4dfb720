#ifndef KDNPsnNodeListDialog_h
#define KDNPsnNodeListDialog_h
// The first window of the duplicate-structure action without the structure
// dialog: one line for the root product and one for each reference product
// below it, each with a check button (whether the product takes part), its
// label in a read-only editor and, where the schema's element
// "duplicateStructureDialog" asks for them, an include-part and an
// include-drawing check button. The element also sets the window's size,
// the editors' width and whether only the root line starts checked; its
// server method may return control values per product that force a line
// into the duplication ("ForceDuplicate") or forbid its include buttons
// ("DuplicatePartAllowed", "DuplicateDrawingAllowed" "false").
//
// OK turns the checked lines into the entries of the duplication (one per
// checked product, with its two include flags) and opens the first
// product-node attributes window with them and the caller's update context;
// the dialog then ends. With no line checked OK only ends it. Cancel and the
// close box end it with no other effect.
//
// A checked product whose include-drawing button is checked brings its
// related drawings (the latest versions) along: each is downloaded into the
// exchange folder, opened in a window of its own, registered in the load
// registry and listed as an entry of its own directly after the first
// product that draws it. The drawings of all lines are downloaded in one
// transfer, each once. A product whose drawings cannot be found or
// downloaded contributes none; a drawing that cannot be opened is left out
// and the user is told. The drawings stay open whatever the windows that
// follow decide.
//
// A product of the structure without a PDM object refuses the whole
// structure with the information "ActionNotPossibleDocumentsNotLoadedFromPdm"
// and the dialog ends.
//
// Made by the duplicate command, which builds and shows it and ends; the
// dialog then lives by itself. Main (dialog) thread only. Texts: the
// catalogues "KDNUI", "KDNPsnNodeListDialog" and "KDNDialog".

#include <map>

#include "CATIProduct.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATListValKDNDupStrucCadFileInfo.h"
#include "CATListValKDNListDialogCheckBoxSetting.h"
#include "KDNDialog.h"
#include "KDNINodeAttributes.h"
#include "KDNIPsnNode.h"

class CATDialog;

class KDNPsnNodeListDialog : public KDNDialog {
  CATDeclareClass;

 public:
  explicit KDNPsnNodeListDialog(const KDNIPdmUpdCtx_var& spIPdmUpdCtxOfCaller);

  CATString GetResourceFilename(int iLevel = 0) const override;

  // The lines of the structure below the root. Every failure is shown and
  // ends the dialog (delayed); the caller shows it all the same.
  void Build(const KDNIPsnNode_var& spIPsnNodeOnRootNode);

  virtual void OnOkNotification(CATCommand* iSender, CATNotification* iNotification, CATCommandClientData iData);
  virtual void OnCancelNotification(CATCommand* iSender, CATNotification* iNotification, CATCommandClientData iData);
  virtual void OnPsnNodeDlgChkBModifyNotification(CATCommand* iSender, CATNotification* iNotification,
                                                  CATCommandClientData iData);

  const CATListValKDNListDialogCheckBoxSetting& GetLines() const { return m_CheckBoxSettingList; }

 protected:
  ~KDNPsnNodeListDialog() override;

 private:
  HRESULT BuildLines(const KDNIPsnNode_var& spIPsnNodeOnRootNode);
  HRESULT AddLine(CATDialog* pParentFrame, int VisibleTextWidth, int RowIndex, const KDNIPsnNode_var& spIPsnNode,
                  const CATUnicodeString& usLine, int DupStrDlgIncludeDrwColumnIndex, int DupStrDlgIncludePrtColumnIndex,
                  unsigned char bInitialCheckState, const KDNINodeAttributes_var& spINodeAttributesOnCtrlAttrValueObj);
  HRESULT OpenAttributesWindows();
  // The latest versions of the drawings related to the product's CATIA
  // file, in the server's order (one expand of the document-to-drawing
  // relation). A plain failure when the product's file has no PDM object.
  HRESULT GetDrawingPdmNodeList(const CATIProduct_var& spIProduct, CATListValCATBaseUnknown_var* pDrawingPdmNodeList);

  // The lines in row order; line 1 is the root product.
  CATListValKDNListDialogCheckBoxSetting m_CheckBoxSettingList;
  // The position in the list of each node check button (the callback's
  // lookup).
  std::map<CATDlgCheckButton*, int> m_LineOfButton;
  KDNIPdmUpdCtx_var m_spIPdmUpdCtxOfCaller;
};

#endif
