// The duplicate-structure dialog: construction, layout, the list's lines and
// their editing (the rule, clearing, the options, the edit frame, Cancel).

#include "KDNDuplicateStructureDialog.h"

#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <unordered_set>

#include "CATApplicationFrame.h"
#include "CATDlgCheckButton.h"
#include "CATDlgContainer.h"
#include "CATDlgDocument.h"
#include "CATDlgEditor.h"
#include "CATDlgFrame.h"
#include "CATDlgLabel.h"
#include "CATDlgMultiList.h"
#include "CATDlgPushButton.h"
#include "CATDlgSeparator.h"
#include "CATDlgUtility.h"
#include "CATDocument.h"
#include "CATFrmLayout.h"
#include "CATFrmWindow.h"
#include "CATErrorMacros.h"
#include "CATINavigateObject.h"
#include "CATIProduct.h"
#include "CATMsgCatalog.h"
#include "CATRawCollint.h"
#include "CATListPtrCATDocument.h"
#include "CATSessionServices.h"
#include "KDNAttrsDialogValues.h"
#include "KDNBomType.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNExpDlgRelExpandInfo.h"
#include "KDNExpandUtil.h"
#include "KDNFileUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNHashTableUtil.h"
#include "KDNILinkToKdn.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNInfoUtil.h"
#include "KDNMessageUtil.h"
#include "KDNPdmGraphUtil.h"
#include "KDNPdmRelClass.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPromptUtil.h"
#include "KDNPsnTreeUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNStringUtil.h"
#include "KDNTraceUtil.h"
#include "KDNUserInterfaceUtil.h"
#include "KDNVisUtil.h"

// Builds and runs a dialog in which a product structure is listed row by row, so that the user can
// tick lines for duplication and give them new part numbers. Build checks the structure, creates
// the widgets and callbacks, then calls AddLine for each product and for related drawings. The
// list widget, m_CheckBoxSettingList and the hash table of rows describe the same lines: row r
// belongs to setting r + 1, and the table maps a part number or drawing path to its rows. Handlers
// change the settings first and then repaint the cells, so both must stay in step. AddLine reads
// the standard-part option, so that option has to be set before rows are added.
CATImplementClass(KDNDuplicateStructureDialog, Implementation, KDNDialog, CATNull);

namespace {

// Names the message catalog for the dialog's texts and is also what GetResourceFilename returns
// for level 0, so both look-ups depend on this one string.
const char* const DupDlgCatalog = "KDNDuplicateStructureDialog";
// These two pictures in column 0 show a line's ticked state. The list has no check boxes of its
// own, so code that changes a setting must also set the matching picture.
const char* const DupDlgSelectBitmap = "CopyStructureSelect.bmp";
const char* const DupDlgDeSelectBitmap = "CopyStructureDeSelect.bmp";

// The last argument is the default text, so a key that the catalog lacks yields an empty string.
// Callers test the length and then leave the widget's title alone.
CATUnicodeString DupDlgText(const char* pcKey) { return CATMsgCatalog::BuildMessage(DupDlgCatalog, pcKey, nullptr, 0, ""); }

// Gives the dialog its parent before the constructor body runs. Without an application frame the
// parent is null.
CATDialog* DupDlgParent() {
  CATApplicationFrame* pFrame = CATApplicationFrame::GetFrame();
  return pFrame ? pFrame->GetApplicationDocument() : nullptr;
}

// Turns a text into a key for the standard hashed containers. Keys are compared exactly, so two
// names differing only in case count as different.
std::string DupDlgKey(const CATUnicodeString& usText) { return usText.ConvertToStdString(); }

// Shows a message in a box (the information list in batch mode); a failing
// prompt is only traced.
void DupDlgPrompt(CATError* pMessage) {
  if (!pMessage) return;
  const HRESULT hr = KDNPromptUtil::PromptKdnMessage(pMessage);
  if (FAILED(hr)) KDNErrorUtil::ForgetError(hr);
  // The reference to the message is given up here, so a caller hands its message over and must not
  // use it afterwards. A null message is ignored above.
  pMessage->Release();
}

// A count of zero or less gives an empty string, which is what a root line at indentation 0 gets.
CATUnicodeString DupDlgRepeat(const char* pcText, int iTimes) {
  CATUnicodeString usText;
  for (int i = 0; i < iTimes; ++i) usText.Append(pcText);
  return usText;
}

// The standard-part test of a line: its part object, else its file object.
bool DupDlgIsStandardPart(const KDNIPdmObjNode_var& spPart, const KDNIPdmObjNode_var& spFile) {
  // When a part object exists, it alone decides and the file object is not asked. With neither
  // object the answer is false, so AddLine leaves such a line ticked.
  if (!!spPart) return KDNPdmGraphUtil::IsStandardPart(KDNIPdmNode_var(spPart)) ? true : false;
  if (!!spFile) return KDNPdmGraphUtil::IsStandardPart(KDNIPdmNode_var(spFile)) ? true : false;
  return false;
}

}  // namespace

// Reads the settings that stay fixed while the dialog lives: the drawing mode and the longest new
// part number. A failed look-up is forgotten and the defaults remain, so construction goes on. No
// widget exists until Build has run, which is why several handlers test their pointers.
KDNDuplicateStructureDialog::KDNDuplicateStructureDialog()
    : KDNDialog(DupDlgParent(), "KDNDuplicateStructureDialog", static_cast<CATDlgStyle>(0x2200201ULL), NULL_var),
      m_htDialogLinesForSamePN(KDNHashTableIntListValue::Hash, KDNHashTableIntListValue::Compare,
                               KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_LARGE)) {
  KDN_DEBUG_SCOPE("KDNDuplicateStructureDialog::KDNDuplicateStructureDialog");
  CATBoolean bNoDrawings = TRUE, bDrawingsInSession = FALSE, bRelatedDrawings = FALSE;
  const HRESULT hr = KDNGlobVarsUtil::GetDuplicateStructure(&bNoDrawings, &bDrawingsInSession, &bRelatedDrawings);
  if (FAILED(hr)) KDNErrorUtil::ForgetError(hr);
  // Related drawings win over drawings in session when both flags are set. Mode 0 adds no drawing
  // rows, mode 1 keeps drawings that are loaded in the session, and mode 2 keeps every related
  // drawing. For example, flags TRUE and TRUE for session and related give 2.
  m_iDrawingMode = bRelatedDrawings ? 2 : (bDrawingsInSession ? 1 : 0);
  CATUnicodeString usLength;
  const HRESULT hrLength =
      KDNPdmSessionUtil::GetPdmSessionStringAttrValue(PDMSESSION_STRINGATTR_FILEPARTNUMBERATTRLENGTH, &usLength, FALSE);
  if (FAILED(hrLength)) {
    KDNErrorUtil::ForgetError(hrLength);
  } else if (usLength.GetLengthInChar() > 0) {
    // Read as an unsigned number up to its first other character; a text
    // without one leaves the length unlimited.
    unsigned int uiValue = 0;
    // The limit is changed only when a number was converted: "64 chars" gives 64, while "chars"
    // leaves the member's initial value in place.
    if (std::sscanf(usLength.ConvertToStdString().c_str(), "%u", &uiValue) == 1) m_uiMaxPartNumberLength = uiValue;
  }
  KDN_TRACE("drawing mode ", m_iDrawingMode, ", longest new part number ", m_uiMaxPartNumberLength);
}

// The widgets are children of this dialog or of its frames and go with the dialog tree, so their
// pointers are only cleared and not deleted here.
KDNDuplicateStructureDialog::~KDNDuplicateStructureDialog() {
  KDN_TRACE_LINE("KDNDuplicateStructureDialog::~KDNDuplicateStructureDialog");
  m_spRootPsnNode = NULL_var;
  m_pEditorSourceRule = m_pEditorTargetRule = m_pEditorSource = m_pEditorTarget = nullptr;
  m_pCBStdRule = m_pCBDuplicateAll = m_pCBSelect = nullptr;
  m_pStructureNodeList = nullptr;
  m_pPBApply = nullptr;
  // The table holds the row lists that AddLine allocated, so it is emptied with the dialog. An
  // error at this point is dropped, because nobody is left to handle it.
  KDNErrorUtil::ForgetError(KDNHashTableUtil::RemoveAll(&m_htDialogLinesForSamePN, 1));
}

// Level 0 is this class's own catalog. Higher levels go to the base class with one level taken
// off, so level 2 here is level 1 there.
CATString KDNDuplicateStructureDialog::GetResourceFilename(int iLevel) const {
  return iLevel <= 0 ? CATString(DupDlgCatalog) : KDNDialog::GetResourceFilename(iLevel - 1);
}

// Finds the helper program relative to the loaded library that contains this function, not to the
// working directory. With a library in /opt/kdn/lib it tries /opt/kdn/lib/KDNRename first and
// /opt/kdn/bin/KDNRename second.
std::string KDNDuplicateStructureDialog::RenameProgramPath() {
  Dl_info Info;
  std::string Folder;
  if (dladdr(reinterpret_cast<void*>(&KDNDuplicateStructureDialog::RenameProgramPath), &Info) && Info.dli_fname) {
    Folder = Info.dli_fname;
    const size_t pos = Folder.rfind('/');
    Folder = pos == std::string::npos ? std::string() : Folder.substr(0, pos);
  }
  const std::string Beside = Folder + "/KDNRename";
  if (::access(Beside.c_str(), X_OK) == 0) return Beside;
  const size_t pos = Folder.rfind('/');
  if (pos != std::string::npos) {
    const std::string Bin = Folder.substr(0, pos) + "/bin/KDNRename";
    if (::access(Bin.c_str(), X_OK) == 0) return Bin;
  }
  // When neither candidate is executable, the path beside the library is returned all the same. A
  // non-empty result therefore does not prove that the program exists.
  return Beside;
}

// Works in stages: collect the structure, refuse it if a reference or PDM node is missing, expand
// drawings, create widgets, then fill the list. A refusal the user can understand is prompted and
// ends with a delayed destruction and a normal return. Other failures leave through the throwing
// checks, so the caller must be ready for an exception.
void KDNDuplicateStructureDialog::Build(const KDNIPsnNode_var& spIPsnNodeOnRootNode) {
  KDN_DEBUG_SCOPE("KDNDuplicateStructureDialog::Build");
  // Kept for the dialog's lifetime, because OnPBApplyNotification stops its walk through the
  // ancestors at this node.
  m_spRootPsnNode = spIPsnNodeOnRootNode;
  KDN_CHECK_VAR_THROW(spIPsnNodeOnRootNode);
  unsigned char bOnlyRoot = FALSE;
  KDN_CHECK_HR_THROW(KDNSchemaUtil::GetDuplicateStructureDialogInfo(&bOnlyRoot),
                     "KDNSchemaUtil::GetDuplicateStructureDialogInfo");

  // The list's cell (row 1, column 0) grows with the window.
  SetGridRowResizable(1, 1);
  SetGridColumnResizable(0, 1);
  CATDlgFrame* pRuleFrame = new CATDlgFrame(this, "RuleFrame", CATDlgGridLayout);
  KDN_CHECK_ASSERT_THROW(pRuleFrame != NULL);
  pRuleFrame->SetGridConstraints(0, 0, 1, 1, CATGRID_4SIDES);
  CATDlgContainer* pDocBaseContainer = new CATDlgContainer(this, "DocBaseFrame", CATDlgGridLayout);
  KDN_CHECK_ASSERT_THROW(pDocBaseContainer != NULL);
  pDocBaseContainer->SetGridConstraints(1, 0, 1, 1, CATGRID_4SIDES);
  pDocBaseContainer->SetRectDimensions(1, 1, -1, -1);

  // The structure, root first, depth first.
  CATListValCATBaseUnknown_var StructureNodes;
  CATRawCollint Indentations;
  // The root is put in by hand with indentation 0 and GetStructure then adds to the same lists.
  // Both lists are 1-based and run in parallel, so Indentations[i] belongs to StructureNodes[i].
  StructureNodes.Append(CATBaseUnknown_var(spIPsnNodeOnRootNode));
  Indentations.Append(0);
  KDN_CHECK_HR_THROW(spIPsnNodeOnRootNode->GetStructure(0, &StructureNodes, &Indentations, KDN_BOM_TYPE_ALL),
                     "spIPsnNodeOnRootNode->GetStructure");
  CATListValCATUnicodeString PsnNodeStrings;
  // This pass yields one label per structure node, and the labels later serve as the old part
  // numbers of the rows. It runs before any list widget is created, so a missing reference ends
  // the dialog before rows exist.
  for (int i = 1; i <= StructureNodes.Size(); ++i) {
    CATIProduct_var spIProduct(StructureNodes[i]);
    KDN_CHECK_VAR_THROW(spIProduct);
    CATIProduct_var spReference;
    const HRESULT hr = KDNPsnTreeUtil::GetReferencePsnNode(spIProduct, &spReference, TRUE, FALSE, FALSE);
    // A success code with an empty reference is treated like a failure, since no label could be
    // formed from it.
    if (FAILED(hr) || !spReference) {
      if (FAILED(hr)) KDNErrorUtil::ForgetError(hr);
      CATUnicodeString usIdentification;
      // Builds a name the user can find in the tree, the father's part number followed by the
      // instance name. An instance Wheel.1 below a product Axle is reported as "Axle/Wheel.1".
      // Without a father the text begins with the slash.
      CATIProduct_var spFather = spIProduct->GetFatherProduct();
      if (!!spFather) usIdentification = spFather->GetPartNumber();
      KDNIPsnNode_var spIPsnNode(spIProduct);
      if (!!spIPsnNode) {
        // The name below its own father (no father given: the node finds it).
        CATUnicodeString usPath, usInstanceName;
        CATBoolean bEmbedded = FALSE;
        KDN_CHECK_HR_THROW(spIPsnNode->GetInstanceName(&usPath, &usInstanceName, &bEmbedded, nullptr),
                           "spIPsnNode->GetInstanceName");
        usIdentification.Append("/");
        usIdentification.Append(usInstanceName);
        // Highlighting and centring only help the user to find the product, so a failure here is
        // traced and the message below still appears.
        KDN_CHECK_HR_TRACE(spIPsnNode->Highlight(TRUE), "spIPsnNode->Highlight");
        // The product tree of the current window brought to the product.
        CATFrmLayout* pLayout = CATFrmLayout::GetCurrentLayout();
        if (CATFrmWindow* pWindow = pLayout ? pLayout->GetCurrentWindow() : nullptr)
          KDN_CHECK_HR_TRACE_FORGET(KDNVisUtil::CenterGraphOnHighlightedNode(pWindow),
                                    "KDNVisUtil::CenterGraphOnHighlightedNode");
      }
      PromptCaughtDialogError(KDNMessageUtil::GetReferenceFailed(usIdentification));
      // Destruction is requested rather than done at once, because this method and its caller are
      // still running on the object.
      RequestDelayedDestruction();
      return;
    }
    // The reference's label: its part number.
    PsnNodeStrings.Append(KDNTraceUtil::GetNodeString(CATBaseUnknown_var(spReference), FALSE, FALSE, FALSE, FALSE));
  }
  KDN_CHECK_ASSERT_THROW(StructureNodes.Size() == PsnNodeStrings.Size());

  // The second pass looks up the PDM node of each product's file. It gathers the products without
  // one instead of stopping at the first, so that a single message can name them together.
  CATListValCATBaseUnknown_var PdmNodes, NotLoadedNodes;
  for (int i = 1; i <= StructureNodes.Size(); ++i) {
    CATIProduct_var spIProduct(StructureNodes[i]);
    KDN_CHECK_VAR_THROW(spIProduct);
    KDNILinkToKdn_var spILinkToKdn(spIProduct);
    KDN_CHECK_VAR_THROW(spILinkToKdn);
    CATBoolean bExists = FALSE;
    KDNIPdmNode_var spIPdmNode;
    KDN_CHECK_HR_THROW(spILinkToKdn->CatiaFilePdmNodeExists(&bExists, &spIPdmNode, FALSE),
                       "spILinkToKdn->CatiaFilePdmNodeExists");
    // The node is appended even when it is empty. Otherwise PdmNodes would shift against
    // StructureNodes and later rows would be paired with the wrong PDM node.
    PdmNodes.Append(CATBaseUnknown_var(spIPdmNode));
    if (!bExists || !spIPdmNode) {
      CATIProduct_var spReference;
      const HRESULT hr = KDNPsnTreeUtil::GetReferencePsnNode(spIProduct, &spReference, TRUE, FALSE, FALSE);
      if (FAILED(hr)) KDNErrorUtil::ForgetError(hr);
      // The reference is reported where it can be found, and the instance itself serves as a
      // substitute, so that the product is still named in the message.
      NotLoadedNodes.Append(CATBaseUnknown_var(!!spReference ? spReference : spIProduct));
      KDN_TRACE("no PDM node for ", KDNTraceUtil::GetNodeString(spIProduct));
    }
  }
  KDN_CHECK_ASSERT_THROW(StructureNodes.Size() == PdmNodes.Size());
  if (NotLoadedNodes.Size() > 0) {
    DupDlgPrompt(KDNMessageUtil::ActionNotPossibleDocumentsNotLoadedFromPdm(NotLoadedNodes));
    RequestDelayedDestruction();
    return;
  }

  CATListValCATBaseUnknown_var RelNodes;
  CATListValCATUnicodeString ExpandedDrawingNames, LoadedDrawingNames;
  // In mode 0 the relations stay empty. The index built from them further down is then empty too,
  // and the fill loop adds product rows only.
  if (m_iDrawingMode == 1 || m_iDrawingMode == 2)
    KDN_CHECK_HR_THROW(ExpandRelatedDrawings(StructureNodes, &RelNodes, &ExpandedDrawingNames, &LoadedDrawingNames),
                       "ExpandRelatedDrawings");

  int w1 = 0, w2 = 0;
  KDN_CHECK_HR_THROW(KDNStringUtil::GetMaximunStringLength(PsnNodeStrings, &w1), "KDNStringUtil::GetMaximunStringLength");
  if (ExpandedDrawingNames.Size() > 0) {
    KDN_CHECK_HR_THROW(KDNStringUtil::GetMaximunStringLength(ExpandedDrawingNames, &w2),
                       "KDNStringUtil::GetMaximunStringLength");
    // Drawing rows show the file name without its extension, so the widest file name counts with
    // 11 characters less, the length of ".CATDrawing".
    w2 -= 11;
  }
  // The base width for list columns and editors, in characters. With a longest label of 20 and a
  // longest drawing file name of 28, w2 becomes 17 and W is 20 + 3 = 23.
  const int W = (w1 > w2 ? w1 : w2) + 3;

  m_pStructureNodeList = new CATDlgMultiList(pDocBaseContainer, "StructureNodeList", static_cast<CATDlgStyle>(0x400000ULL));
  KDN_CHECK_ASSERT_THROW(m_pStructureNodeList != NULL);
  m_pStructureNodeList->SetGridConstraints(0, 0, 1, 1, CATGRID_4SIDES);
  m_pStructureNodeList->SetVisibleColumnCount(4);
  CATUnicodeString usHide;
  const bool bHideCatiaDisplay =
      KDNSchemaUtil::SettingExists("DuplicateStructureHideCatiaDisplay", &usHide, TRUE) && usHide.Compare("true") > 0;
  // The index in this array is the column number. Column 0 holds the picture and column 2 the
  // short indentation or drawing mark, so neither has a title.
  const CATUnicodeString Titles[5] = {CATUnicodeString(), DupDlgText("EditFrame.Source.Title"), CATUnicodeString(),
                                      DupDlgText("EditFrame.CatiaDisplay.Title"), DupDlgText("EditFrame.Target.Title")};
  m_pStructureNodeList->SetColumnTitles(5, Titles);
  // The casts cut off the fraction. With W = 23 and the CATIA column shown, wL is 18 and wR is 37;
  // with the column hidden they are 23 and 27.
  const int wL = bHideCatiaDisplay ? W : static_cast<int>(W * 0.8);
  const int wR = bHideCatiaDisplay ? static_cast<int>(W * 1.2) : static_cast<int>(W * 1.65);
  // Columns 2 and 3 are alternatives and exactly one of them is hidden. AddLine fills both in any
  // case, so it need not know which one is visible.
  m_pStructureNodeList->SetColumnVisibility(bHideCatiaDisplay ? 3 : 2, CATDlgHide);
  m_pStructureNodeList->SetColumnTextWidth(1, wL);
  m_pStructureNodeList->SetColumnTextWidth(2, 5);
  m_pStructureNodeList->SetColumnTextWidth(3, static_cast<int>(W * 1.5));
  m_pStructureNodeList->SetColumnTextWidth(4, wL);

  CATDlgSeparator* pSeparator = new CATDlgSeparator(this, "VSeperator", static_cast<CATDlgStyle>(0x80000ULL));
  if (pSeparator) pSeparator->SetGridConstraints(1, 1, 1, 1, 14);
  CATDlgFrame* pEditFrame = new CATDlgFrame(this, "EditFrame", CATDlgGridLayout);
  KDN_CHECK_ASSERT_THROW(pEditFrame != NULL);
  pEditFrame->SetGridConstraints(1, 2, 1, 1, 46);
  // Creates a label in a grid cell and takes its title from the catalog key formed by the widget
  // name plus ".Title". The label is returned so that a caller can still override the title, as
  // the spacer label does.
  auto NewLabel = [](CATDialog* pParent, const char* pcName, int iRow, int iColumn) {
    CATDlgLabel* pLabel = new CATDlgLabel(pParent, pcName, static_cast<CATDlgStyle>(0x100000ULL));
    KDN_CHECK_ASSERT_THROW(pLabel != NULL);
    const CATUnicodeString usTitle = DupDlgText((std::string(pcName) + ".Title").c_str());
    if (usTitle.GetLengthInChar() > 0) pLabel->SetTitle(usTitle);
    pLabel->SetGridConstraints(iRow, iColumn, 1, 1, CATGRID_4SIDES);
    return pLabel;
  };
  NewLabel(pRuleFrame, "LabelSourceRule", 0, 0);
  NewLabel(pRuleFrame, "LabelSpace", 0, 1)->SetTitle("  ");
  NewLabel(pRuleFrame, "LabelTargetRule", 0, 2);
  m_pEditorSourceRule = new CATDlgEditor(pRuleFrame, "EditorSourceRule");
  KDN_CHECK_ASSERT_THROW(m_pEditorSourceRule != NULL);
  m_pEditorSourceRule->SetGridConstraints(1, 0, 2, 1, CATGRID_4SIDES);
  m_pEditorSourceRule->SetVisibleTextWidth(wR);
  m_pEditorTargetRule = new CATDlgEditor(pRuleFrame, "EditorTargetRule");
  KDN_CHECK_ASSERT_THROW(m_pEditorTargetRule != NULL);
  m_pEditorTargetRule->SetGridConstraints(1, 2, 1, 1, CATGRID_4SIDES);
  m_pEditorTargetRule->SetVisibleTextWidth(wR);
  m_pCBStdRule = new CATDlgCheckButton(pRuleFrame, "CBStdRule");
  KDN_CHECK_ASSERT_THROW(m_pCBStdRule != NULL);
  m_pCBStdRule->SetGridConstraints(2, 0, 1, 1, CATGRID_LEFT);
  CATDlgPushButton* pPBApplyRule = new CATDlgPushButton(pRuleFrame, "PBApplyRule");
  KDN_CHECK_ASSERT_THROW(pPBApplyRule != NULL);
  pPBApplyRule->SetGridConstraints(2, 2, 1, 1, CATGRID_RIGHT);
  m_pCBDuplicateAll = new CATDlgCheckButton(pRuleFrame, "CBDuplicateAll");
  KDN_CHECK_ASSERT_THROW(m_pCBDuplicateAll != NULL);
  m_pCBDuplicateAll->SetGridConstraints(3, 0, 1, 1, CATGRID_LEFT);
  CATDlgPushButton* pPBClearTarget = new CATDlgPushButton(pRuleFrame, "PBClearTarget");
  KDN_CHECK_ASSERT_THROW(pPBClearTarget != NULL);
  pPBClearTarget->SetGridConstraints(3, 2, 1, 1, CATGRID_RIGHT);
  m_pCBSelect = new CATDlgCheckButton(pEditFrame, "CBSelect");
  KDN_CHECK_ASSERT_THROW(m_pCBSelect != NULL);
  m_pCBSelect->SetGridConstraints(0, 0, 1, 1, CATGRID_LEFT);
  NewLabel(pEditFrame, "Source", 1, 0);
  m_pEditorSource = new CATDlgEditor(pEditFrame, "SourceEditor", static_cast<CATDlgStyle>(0x4000000ULL));
  KDN_CHECK_ASSERT_THROW(m_pEditorSource != NULL);
  m_pEditorSource->SetGridConstraints(2, 0, 1, 1, CATGRID_4SIDES);
  m_pEditorSource->SetVisibleTextWidth(W);
  NewLabel(pEditFrame, "Target", 3, 0);
  m_pEditorTarget = new CATDlgEditor(pEditFrame, "TargetEditor");
  KDN_CHECK_ASSERT_THROW(m_pEditorTarget != NULL);
  m_pEditorTarget->SetGridConstraints(4, 0, 1, 1, CATGRID_4SIDES);
  m_pEditorTarget->SetVisibleTextWidth(W);
  m_pPBApply = new CATDlgPushButton(pEditFrame, "PBApplyEdit");
  KDN_CHECK_ASSERT_THROW(m_pPBApply != NULL);
  m_pPBApply->SetGridConstraints(5, 0, 1, 1, CATGRID_RIGHT);

  SetTitle(DupDlgText("Title"));
  // The widget names double as catalog keys, for instance "PBApplyRule.Title". Renaming a widget
  // therefore also changes the key under which its title is looked up.
  for (CATDialog* pWidget : std::initializer_list<CATDialog*>{pRuleFrame, pEditFrame, m_pCBStdRule, pPBApplyRule,
                                                              m_pCBDuplicateAll, pPBClearTarget, m_pCBSelect, m_pPBApply}) {
    CATUnicodeString usTitle = DupDlgText((std::string(pWidget->GetName().CastToCharPtr()) + ".Title").c_str());
    if (usTitle.GetLengthInChar() > 0) pWidget->SetTitle(usTitle);
  }
  typedef void (KDNDuplicateStructureDialog::*Handler)(CATCommand*, CATNotification*, CATCommandClientData);
  // Ties a notification of one widget to a handler of this dialog and passes the callback's id to
  // AddCallbackId. The sources must already exist, so the subscriptions follow the creation of the
  // widgets.
  auto Subscribe = [this](CATCommand* pSource, CATNotification* pNotification, Handler pHandler) {
    AddCallbackId(AddAnalyseNotificationCB(pSource, pNotification, static_cast<CATCommandMethod>(pHandler), nullptr));
  };
  Subscribe(pPBApplyRule, pPBApplyRule->GetPushBActivateNotification(), &KDNDuplicateStructureDialog::OnApplyRuleNotification);
  Subscribe(pPBClearTarget, pPBClearTarget->GetPushBActivateNotification(),
            &KDNDuplicateStructureDialog::OnClearTargetNotification);
  Subscribe(this, GetDiaOKNotification(), &KDNDuplicateStructureDialog::OnOkNotification);
  Subscribe(this, GetDiaCANCELNotification(), &KDNDuplicateStructureDialog::OnCancelNotification);
  // Closing the window takes the same route as Cancel, so both end in one delayed destruction.
  Subscribe(this, GetWindCloseNotification(), &KDNDuplicateStructureDialog::OnCancelNotification);
  Subscribe(m_pPBApply, m_pPBApply->GetPushBActivateNotification(), &KDNDuplicateStructureDialog::OnPBApplyNotification);
  Subscribe(m_pStructureNodeList, m_pStructureNodeList->GetListSelectNotification(),
            &KDNDuplicateStructureDialog::OnListSelectNotification);
  Subscribe(m_pCBSelect, m_pCBSelect->GetChkBModifyNotification(), &KDNDuplicateStructureDialog::OnCBSelectNotification);
  // Both rule check boxes share one handler, because the ticks it computes depend on the two
  // states together.
  Subscribe(m_pCBStdRule, m_pCBStdRule->GetChkBModifyNotification(), &KDNDuplicateStructureDialog::OnCBStdRuleNotification);
  Subscribe(m_pCBDuplicateAll, m_pCBDuplicateAll->GetChkBModifyNotification(),
            &KDNDuplicateStructureDialog::OnCBStdRuleNotification);

  // A hidden option still has a state, and that state still counts. It must be set before the fill
  // loop, since AddLine reads it to decide whether a standard part starts unticked.
  m_pCBStdRule->SetVisibility(KDNSchemaUtil::DuplicateStructureShowDuplicateStdParts() ? CATDlgShow : CATDlgHide);
  m_pCBStdRule->SetState(KDNSchemaUtil::DuplicateStructureDefaultDuplicateStdParts() ? CATDlgCheck : CATDlgUncheck, 0);
  m_pCBDuplicateAll->SetState(CATDlgCheck, 0);

  CATUnicodeString usExMap;
  KDN_CHECK_HR_THROW(KDNSchemaUtil::GetExMapPath(&usExMap), "KDNSchemaUtil::GetExMapPath");

  DrawingRelationIndex RelationsByPartNumber;
  // Grouping the relations once lets each product find its drawings by a single look-up instead of
  // a walk through all relations for every row.
  KDN_CHECK_HR_THROW(IndexDrawingRelations(RelNodes, &RelationsByPartNumber), "IndexDrawingRelations");

  // A line whose record refused its product: the structure cannot be
  // duplicated and the user was told why. The dialog ends as it does on the
  // other refusals, without a second, internal message.
  auto LineRefused = [this](HRESULT hrLine) {
    if (!m_bLineRefused) return false;
    KDNErrorUtil::ForgetError(hrLine);
    RequestDelayedDestruction();
    return true;
  };
  // Counts the drawing rows added so far and so shifts the row numbers of later products. If the
  // first product has two drawings, it takes row 0 and they take rows 1 and 2; the second product
  // then gets 2 - 1 + 2 = 3.
  int iCount = 0;
  for (int i = 1; i <= StructureNodes.Size(); ++i) {
    KDNIPsnNode_var spIPsnNode(StructureNodes[i]);
    KDN_CHECK_VAR_THROW(spIPsnNode);
    KDNIPdmNode_var spIPdmNode(PdmNodes[i]);
    KDN_CHECK_VAR_THROW(spIPdmNode);
    const int iIndentation = Indentations[i];
    const HRESULT hrLine = AddLine(W, i - 1 + iCount, spIPsnNode, spIPdmNode, PsnNodeStrings[i], iIndentation,
                                   CATUnicodeString(), KDNIPdmNode_var());
    // This test must come before the throwing check. A refused line returns a failure code, and
    // the check would otherwise turn a refusal already shown to the user into an exception.
    if (LineRefused(hrLine)) return;
    KDN_CHECK_HR_THROW(hrLine, "AddLine");
    // The line's part number, from the PDM node of the product's file.
    KDNILinkToKdn_var spILinkToKdnOnPsnNode(spIPsnNode);
    KDN_CHECK_VAR_THROW(spILinkToKdnOnPsnNode);
    CATBoolean bFileNodeExists = FALSE;
    KDNIPdmNode_var spIPdmNodeOnPsnNode;
    KDN_CHECK_HR_THROW(spILinkToKdnOnPsnNode->CatiaFilePdmNodeExists(&bFileNodeExists, &spIPdmNodeOnPsnNode, FALSE),
                       "spILinkToKdnOnPsnNode->CatiaFilePdmNodeExists");
    KDN_CHECK_VAR_THROW(spIPdmNodeOnPsnNode);
    CATUnicodeString usPartNumber;
    // The key has to be obtained in the same way as in IndexDrawingRelations, with the same two
    // flags, or the look-up below could miss the product's drawings.
    KDN_CHECK_HR_THROW(KDNInfoUtil::GetCatiaPartNumberFromPdm(spIPdmNodeOnPsnNode, &usPartNumber, FALSE, TRUE),
                       "KDNInfoUtil::GetCatiaPartNumberFromPdm");
    auto found = RelationsByPartNumber.find(DupDlgKey(usPartNumber));
    if (found == RelationsByPartNumber.end()) continue;
    // A product that occurs at several places gets its drawing rows at each of them. Those rows
    // have the same path, so AddLine collects them under one key and they are later edited
    // together.
    for (const KDNIPdmRelNode_var& spIPdmRelNode : found->second) {
      KDNIPdmObjNode_var spLeft;
      KDN_CHECK_HR_THROW(spIPdmRelNode->GetLeftObject(&spLeft), "spIPdmRelNodeOnThis->GetLeftObject");
      KDNIPdmNode_var spIPdmNodeOnFileObjectNode(spLeft);
      KDN_CHECK_VAR_THROW(spIPdmNodeOnFileObjectNode);
      CATUnicodeString usFileName, usPath, usName;
      KDN_CHECK_HR_THROW(KDNInfoUtil::GetCatiaFileNameFromPdm(spIPdmNodeOnFileObjectNode, &usFileName, TRUE),
                         "KDNInfoUtil::GetCatiaFileNameFromPdm");
      // The path in the exchange folder is what marks the row as a drawing and what identifies it
      // among the other rows.
      KDN_CHECK_HR_THROW(KDNFileUtil::MakePath(usExMap, usFileName, &usPath), "KDNFileUtil::MakePath");
      unsigned char bExists = FALSE;
      KDN_CHECK_HR_THROW(KDNFileUtil::FileExists(usPath, &bExists), "KDNFileUtil::FileExists");
      // In mode 1 a drawing without a file in the exchange folder gets no row, while mode 2 lists
      // it all the same. The test stands before the counter is raised, so a skipped drawing leaves
      // no gap in the row numbers.
      if (!bExists && m_iDrawingMode != 2) continue;
      ++iCount;
      KDN_CHECK_HR_THROW(KDNFileUtil::GetFileNameWithoutExtension(usFileName, &usName),
                         "KDNFileUtil::GetFileNameWithoutExtension");
      // The drawing is added one level below its product and carries the product's own nodes along
      // with the node of its file.
      const HRESULT hrDrawingLine = AddLine(W, i - 1 + iCount, spIPsnNode, spIPdmNode, usName, iIndentation + 1,
                                            usPath, spIPdmNodeOnFileObjectNode);
      if (LineRefused(hrDrawingLine)) return;
      KDN_CHECK_HR_THROW(hrDrawingLine, "AddLine");
    }
  }
}

// Groups the relations by the part number of their right object, the CAD document. Within a group
// they keep the order of the input list. On a failure the index may be partly filled, so the
// caller must not use it then.
HRESULT KDNDuplicateStructureDialog::IndexDrawingRelations(const CATListValCATBaseUnknown_var& RelNodes,
                                                           DrawingRelationIndex* pIndex) {
  KDN_DEBUG_SCOPE("KDNDuplicateStructureDialog::IndexDrawingRelations");
  KDN_CHECK_ASSERT(pIndex != NULL);
  for (int r = 1; r <= RelNodes.Size(); ++r) {
    KDNIPdmRelNode_var spIPdmRelNode(RelNodes[r]);
    KDN_CHECK_VAR(spIPdmRelNode);
    KDNIPdmObjNode_var spRight;
    KDN_CHECK_HR(spIPdmRelNode->GetRightObject(&spRight), "spIPdmRelNodeOnThis->GetRightObject");
    CATUnicodeString usRightPartNumber;
    KDN_CHECK_HR(KDNInfoUtil::GetCatiaPartNumberFromPdm(spRight, &usRightPartNumber, FALSE, TRUE),
                 "KDNInfoUtil::GetCatiaPartNumberFromPdm");
    (*pIndex)[DupDlgKey(usRightPartNumber)].push_back(spIPdmRelNode);
  }
  KDN_RETURN_OK;
}

// Expands the relation for the distinct files of the structure in batches, then thins the result
// out according to the drawing mode. The relation list is both working space and result. The names
// returned beside it are file names with their extension, which Build uses to measure the column
// width.
HRESULT KDNDuplicateStructureDialog::ExpandRelatedDrawings(const CATListValCATBaseUnknown_var& StructureNodes,
                                                           CATListValCATBaseUnknown_var* pListOfPdmRelNodes,
                                                           CATListValCATUnicodeString* pExpandedDrawingFilenames,
                                                           CATListValCATUnicodeString* pLoadedCATDrawingFileNames) {
  KDN_DEBUG_SCOPE("KDNDuplicateStructureDialog::ExpandRelatedDrawings");
  KDN_CHECK_ASSERT(pListOfPdmRelNodes != NULL);
  KDN_CHECK_ASSERT(pExpandedDrawingFilenames != NULL);
  KDN_CHECK_ASSERT(pLoadedCATDrawingFileNames != NULL);
  // The document-to-drawing relation, expanded from its right side (the CAD
  // documents) towards its left side (the drawings).
  CATUnicodeString usRelationClassName;
  KDN_CHECK_HR(KDNPdmSessionUtil::GetPdmRelationType(KDN_PDM_REL_CLASS_DOC_TO_DRW, &usRelationClassName),
               "KDNPdmSessionUtil::GetPdmRelationType");
  KDNSchemaRelation* pRelation = nullptr;
  KDN_CHECK_HR(KDNSchemaUtil::GetSchemaRelationPtr(usRelationClassName, &pRelation, CATUnicodeString()),
               "KDNSchemaUtil::GetSchemaRelationPtr");
  KDN_CHECK_ASSERT(pRelation != NULL);
  const KDNExpDlgRelExpandInfo ExpandInfo(pRelation, FALSE, FALSE, FALSE, FALSE, FALSE, 0, FALSE);

  // Each reference once.
  CATListValCATBaseUnknown_var FilteredRootPdmObjs;
  std::unordered_set<CATBaseUnknown*> SeenReferences;
  for (int i = 1; i <= StructureNodes.Size(); ++i) {
    CATIProduct_var spIProduct(StructureNodes[i]);
    KDN_CHECK_VAR(spIProduct);
    CATIProduct_var spProductOnReference = spIProduct->GetReferenceProduct();
    KDN_CHECK_VAR(spProductOnReference);
    // Instances of one reference share its file, so only the first instance contributes an object.
    // A part used 50 times is thus expanded once and does not return its drawings 50 times.
    if (!SeenReferences.insert(CATBaseUnknown_var(spProductOnReference).operator->()).second) continue;
    KDNILinkToKdn_var spILinkToKdn(spIProduct);
    KDN_CHECK_VAR(spILinkToKdn);
    CATBoolean bExists = FALSE;
    KDNIPdmNode_var spIPdmNode;
    KDN_CHECK_HR(spILinkToKdn->CatiaFilePdmNodeExists(&bExists, &spIPdmNode, FALSE),
                 "spILinkToKdn->CatiaFilePdmNodeExists");
    KDNIPdmObjNode_var spIPdmObjNodeOnFile(spIPdmNode);
    // Build has already refused structures with missing PDM nodes, so an empty node here is an
    // error and not a case to skip.
    KDN_CHECK_VAR(spIPdmObjNodeOnFile);
    FilteredRootPdmObjs.Append(CATBaseUnknown_var(spIPdmObjNodeOnFile));
  }
  KDN_CHECK_ASSERT(FilteredRootPdmObjs.Size() > 0);
  int n = 10000;
  KDN_CHECK_HR(KDNSchemaUtil::GetDuplicateStructureRequestSize(&n), "KDNSchemaUtil::GetDuplicateStructureRequestSize");
  // A size of zero or less would let the inner loop below take nothing, and the outer loop would
  // never end. The fallback prevents that.
  if (n <= 0) n = 10000;
  CATUnicodeString usDrawingType;
  KDN_CHECK_HR(KDNPdmSessionUtil::CatDocTypeCatToPdm("CATDrawing", &usDrawingType, FALSE),
               "KDNPdmSessionUtil::CatDocTypeCatToPdm");
  while (FilteredRootPdmObjs.Size() > 0) {
    CATListValCATBaseUnknown_var Batch, Relations, Objects;
    // Each batch takes up to n objects from the end of the list, which shrinks until it is empty.
    // With n = 10000 and 25000 objects there are three requests, of 10000, 10000 and 5000.
    while (FilteredRootPdmObjs.Size() > 0 && Batch.Size() < n) {
      Batch.Append(FilteredRootPdmObjs[FilteredRootPdmObjs.Size()]);
      FilteredRootPdmObjs.RemovePosition(FilteredRootPdmObjs.Size());
    }
    KDN_CHECK_HR(KDNExpandUtil::ExpandRelationOnMultipleNodes(Batch, ExpandInfo, &Relations, &Objects, nullptr, TRUE,
                                                              usDrawingType, FALSE),
                 "KDNExpandUtil::ExpandRelationOnMultipleNodes");
    // Only the relations are gathered. The drawing objects are fetched again from the left side of
    // each relation where they are needed.
    pListOfPdmRelNodes->Append(Relations);
  }
  const CATListPtrCATDocument* pDocuments = ::ListDocuments();
  std::unordered_set<std::string> Loaded;
  // Lists the drawings open in the session. A missing document list or an empty entry is passed
  // over, which leaves the set smaller but is no error.
  for (int i = 1; pDocuments && i <= pDocuments->Size(); ++i) {
    CATDocument* pDocument = (*pDocuments)[i];
    if (!pDocument) continue;
    const CATUnicodeString usStorage = pDocument->StorageName();
    if (!KDNFileUtil::FileHasExtension(usStorage, "CATDrawing")) continue;
    CATUnicodeString usName;
    // Only the bare file name is kept, because the PDM side gives a file name too. The folder from
    // which a drawing was loaded therefore plays no part in the comparison.
    const HRESULT hr = KDNFileUtil::GetFileNameFromPathString(usStorage, &usName);
    KDN_CHECK_HR(hr, "KDNFileUtil::GetFileNameFromPathString");
    pLoadedCATDrawingFileNames->Append(usName);
    Loaded.insert(DupDlgKey(usName));
  }
  CATUnicodeString usExMap;
  KDN_CHECK_HR(KDNSchemaUtil::GetExMapPath(&usExMap), "KDNSchemaUtil::GetExMapPath");
  // Mode 1 keeps the relations of loaded drawings; mode 2 all of them. The
  // exchange folder's copies are left alone: a drawing saved there and not
  // yet sent is the user's work, and the OK downloads only what is missing.
  CATListValCATBaseUnknown_var Kept;
  CATListValCATUnicodeString Names;
  for (int r = pListOfPdmRelNodes->Size(); r >= 1; --r) {
    KDNIPdmRelNode_var spIPdmRelNode((*pListOfPdmRelNodes)[r]);
    KDN_CHECK_VAR(spIPdmRelNode);
    KDNIPdmObjNode_var spLeft;
    KDN_CHECK_HR(spIPdmRelNode->GetLeftObject(&spLeft), "spIPdmRelNodeOnThis->GetLeftObject");
    KDNIPdmNode_var spIPdmNodeOnFileObjectNode(spLeft);
    KDN_CHECK_VAR(spIPdmNodeOnFileObjectNode);
    CATUnicodeString usFileName;
    KDN_CHECK_HR(KDNInfoUtil::GetCatiaFileNameFromPdm(spIPdmNodeOnFileObjectNode, &usFileName, TRUE),
                 "KDNInfoUtil::GetCatiaFileNameFromPdm");
    // The comparison is exact, including case and extension. With no drawing loaded, mode 1 drops
    // every relation here and the dialog shows products only.
    if (m_iDrawingMode == 1 && !Loaded.count(DupDlgKey(usFileName))) continue;
    pExpandedDrawingFilenames->Append(usFileName);
    Kept.Append((*pListOfPdmRelNodes)[r]);
  }
  pListOfPdmRelNodes->RemoveAll();
  // The relations were collected from last to first, so they are put back in reverse to restore
  // their order. From r1, r2, r3 with r2 dropped, Kept holds r3, r1 and the list ends as r1, r3.
  for (int r = Kept.Size(); r >= 1; --r) pListOfPdmRelNodes->Append(Kept[r]);
  KDN_RETURN_OK;
}

// Adds one line to three places: the visible list, the settings and the table of rows by key. The
// given index must equal the number of rows already present, because the other methods get from a
// row to its setting by adding 1. A non-empty drawing path makes the line a drawing.
HRESULT KDNDuplicateStructureDialog::AddLine(int iVisibleTextWidth, int iIndex, const KDNIPsnNode_var& spIPsnNode,
                                             const KDNIPdmNode_var& spIPdmNode, const CATUnicodeString& usOldPN,
                                             int iIndentation, const CATUnicodeString& usDrawingFullPath,
                                             const KDNIPdmNode_var& spIPdmNodeOnDrawing) {
  KDN_DEBUG_SCOPE("KDNDuplicateStructureDialog::AddLine");
  KDN_CHECK_ASSERT(m_pStructureNodeList != NULL);
  KDN_CHECK_VAR(spIPsnNode);
  KDN_TRACE("width ", iVisibleTextWidth, ", row ", iIndex, ", '", usOldPN, "', drawing '", usDrawingFullPath, "'");
  const bool bDrawing = usDrawingFullPath.GetLengthInChar() > 0;
  bool bStandardPart = false;
  // The standard-part test is made only while its option is off, which saves the PDM look-up
  // otherwise. Drawing rows are not tested and start ticked, even below a standard part.
  if (!bDrawing && m_pCBStdRule && m_pCBStdRule->GetState() != CATDlgCheck) {
    KDNILinkToKdn_var spILinkToKdn(spIPsnNode);
    KDN_CHECK_VAR(spILinkToKdn);
    CATBoolean bExist = FALSE;
    KDNIPdmObjNode_var spPart, spFile;
    KDN_CHECK_HR(spILinkToKdn->CorrespondingPdmNodesExist(&bExist, nullptr, &spPart, &spFile),
                 "spILinkToKdn->CorrespondingPdmNodesExist");
    bStandardPart = DupDlgIsStandardPart(spPart, spFile);
  }
  // The row is taken from the list widget itself, before anything is added. It agrees with the
  // index passed in as long as the lines are added in sequence.
  const int iRow = m_pStructureNodeList->GetLineCount();
  m_pStructureNodeList->SetColumnItem(0, CATUnicodeString(), bStandardPart ? DupDlgDeSelectBitmap : DupDlgSelectBitmap, iRow);
  // One dash per level shows the depth, so "Wheel" at level 2 appears as "--Wheel". The dashes
  // exist only in the cell; the setting and the key use the plain part number.
  CATUnicodeString usColumn1 = DupDlgRepeat("-", iIndentation);
  usColumn1.Append(usOldPN);
  m_pStructureNodeList->SetColumnItem(1, usColumn1, iRow);
  CATUnicodeString usColumn2("  "), usColumn3;
  if (bDrawing) {
    usColumn2 = "  DRW ";
    usColumn3 = " DRW ";
  } else {
    usColumn2.Append(DupDlgRepeat("-", iIndentation));
    usColumn3 = "  ";
    // Two blanks per level here, against one dash in the other columns.
    usColumn3.Append(DupDlgRepeat("  ", iIndentation));
    // What CATIA's tree shows for the product.
    CATINavigateObject_var spINavigateObject(spIPsnNode);
    // The returned list belongs to the caller, hence the delete after the loop. An object without
    // this interface gives a null list and leaves just the indentation in the cell.
    CATListValCATUnicodeString* pIdentificators = !!spINavigateObject ? spINavigateObject->GetIdentificators() : nullptr;
    for (int i = 1; pIdentificators && i <= pIdentificators->Size(); ++i) {
      usColumn3.Append((*pIdentificators)[i]);
      usColumn3.Append(" ");
    }
    delete pIdentificators;
  }
  m_pStructureNodeList->SetColumnItem(2, usColumn2, iRow);
  m_pStructureNodeList->SetColumnItem(3, usColumn3, iRow);
  m_pStructureNodeList->SetColumnItem(4, CATUnicodeString(), iRow);

  HRESULT hrLine = S_OK;
  CATTry {
    KDNDuplicateStructureCheckBoxSetting Line(spIPsnNode, spIPdmNode, usOldPN, iIndentation, usDrawingFullPath,
                                              spIPdmNodeOnDrawing, iIndex);
    if (bStandardPart) Line.SetChecked(FALSE);
    m_CheckBoxSettingList.Append(Line);
  }
  // Creating the setting may throw when the product cannot be accepted. The message is shown at
  // this point, and the flag tells Build that the user has been informed, so that it closes the
  // dialog without a second message.
  CATCatch(CATError, pError) {
    PromptCaughtDialogError(pError);
    m_bLineRefused = true;
    hrLine = E_FAIL;
  }
  CATEndTry;
  if (FAILED(hrLine)) return hrLine;
  // The key decides which rows are edited together: a product goes by its old part number, a
  // drawing by its full path. A part number found in rows 2 and 7 leads to one entry holding both.
  const CATUnicodeString usKey = bDrawing ? usDrawingFullPath : usOldPN;
  KDNHashTableIntListValue* pRows = RowsOfKey(usKey);
  if (!pRows) {
    pRows = new KDNHashTableIntListValue(usKey);
    const HRESULT hrInsert = KDNHashTableUtil::Insert(pRows, &m_htDialogLinesForSamePN, 1, 1);
    if (FAILED(hrInsert)) {
      // After a failed insertion the table does not hold the new list, so it is deleted here
      // before the error is returned.
      delete pRows;
      KDN_CHECK_HR(hrInsert, "KDNHashTableUtil::Insert");
    }
  }
  // The zero-based row is stored. Users of the list must add 1 to reach the setting.
  pRows->AppendValue(iIndex);
  KDN_RETURN_OK;
}

// Returns the row list stored under a key, or null if there is none. A key that is not found is a
// normal answer, so the error left by the look-up is cleared instead of surfacing later. The list
// stays in the table and must not be deleted by the caller.
KDNHashTableIntListValue* KDNDuplicateStructureDialog::RowsOfKey(const CATUnicodeString& usKey) const {
  KDNHashTableValue* pValue = nullptr;
  if (FAILED(KDNHashTableUtil::Find(usKey, &m_htDialogLinesForSamePN, &pValue, 0))) CATError::CATCleanLastError();
  return dynamic_cast<KDNHashTableIntListValue*>(pValue);
}

// Redraws the picture and the new part number of one row from its setting. It changes no setting,
// so it has to be called after the change. A row outside the list is ignored.
void KDNDuplicateStructureDialog::ShowLineState(int iRow) {
  if (!m_pStructureNodeList || iRow < 0 || iRow >= m_CheckBoxSettingList.Size()) return;
  KDNDuplicateStructureCheckBoxSetting& Line = m_CheckBoxSettingList[iRow + 1];
  unsigned char bChecked = FALSE;
  Line.IsChecked(&bChecked);
  CATUnicodeString usNew;
  Line.GetNewPartNumber(&usNew);
  m_pStructureNodeList->SetColumnItem(0, CATUnicodeString(), bChecked ? DupDlgSelectBitmap : DupDlgDeSelectBitmap, iRow);
  // An unticked line shows an empty cell whatever its setting holds, since it will not be given a
  // new number.
  m_pStructureNodeList->SetColumnItem(4, bChecked ? usNew : CATUnicodeString(), iRow);
}

// Ticks or unticks each row of the given keys and redraws it. Ticking leaves the new part number
// as it was, while unticking clears it. A key may therefore be passed just to tick its lines
// without touching their numbers.
HRESULT KDNDuplicateStructureDialog::UpdateList(const CATListValCATUnicodeString& Keys, unsigned char bCheck) {
  KDN_DEBUG_SCOPE("KDNDuplicateStructureDialog::UpdateList");
  for (int k = 1; k <= Keys.Size(); ++k) {
    const KDNHashTableIntListValue* pRows = RowsOfKey(Keys[k]);
    // A key without rows is skipped and is no error. Callers take part numbers from the product
    // tree, and those need not occur in the list.
    if (!pRows) continue;
    const CATRawCollint Rows = pRows->GetValues();
    for (int d = 1; d <= Rows.Size(); ++d) {
      const int iRow = Rows[d];
      if (iRow < 0 || iRow >= m_CheckBoxSettingList.Size()) continue;
      KDNDuplicateStructureCheckBoxSetting& Line = m_CheckBoxSettingList[iRow + 1];
      Line.SetChecked(bCheck ? TRUE : FALSE);
      // Cleared before the row is redrawn, so that no old number comes back when the line is
      // ticked again.
      if (!bCheck) Line.SetNewPartNumber(CATUnicodeString());
      ShowLineState(iRow);
    }
  }
  KDN_RETURN_OK;
}

// Forms a new part number for each ticked line by matching its string against the source pattern
// and filling in the target pattern. The work runs in two passes, computing first and storing
// second, so a return from the first pass leaves settings and list as they were.
void KDNDuplicateStructureDialog::OnApplyRuleNotification(CATCommand*, CATNotification*, CATCommandClientData) {
  KDN_DEBUG_SCOPE("KDNDuplicateStructureDialog::OnApplyRuleNotification");
  if (!m_pEditorSourceRule || !m_pEditorTargetRule) return;
  const CATUnicodeString usSource = m_pEditorSourceRule->GetText();
  const CATUnicodeString usTarget = m_pEditorTargetRule->GetText();
  if (KDNSchemaUtil::CheckCatiaPartNumbersBeforeUpdate()) {
    std::string Stripped = usTarget.ConvertToStdString();
    // The asterisk is the rule's wildcard and does not reach the part number as such, so it is
    // taken out before the check. For a target "NEW-*" only "NEW-" is examined, while the message
    // still shows the text as typed.
    Stripped.erase(std::remove(Stripped.begin(), Stripped.end(), '*'), Stripped.end());
    CATBoolean bInvalid = FALSE;
    if (SUCCEEDED(KDNStringUtil::CheckForInvalidCharacters(CATUnicodeString(Stripped.c_str()), &bInvalid)) && bInvalid) {
      DupDlgPrompt(KDNMessageUtil::DuplicateStructureInvalidCharacters(usTarget));
      return;
    }
  }
  // All results first: a result too long applies none of them.
  std::vector<std::pair<int, CATUnicodeString>> Results;
  for (int i = 1; i <= m_CheckBoxSettingList.Size(); ++i) {
    KDNDuplicateStructureCheckBoxSetting& Line = m_CheckBoxSettingList[i];
    unsigned char bChecked = FALSE;
    Line.IsChecked(&bChecked);
    if (!bChecked) continue;
    CATUnicodeString usNew;
    const HRESULT hr = KDNStringUtil::ReplaceWithWildcard(usSource, Line.GetString(), usTarget, &usNew);
    // A line for which the replacement fails keeps its present number, and the rule goes on with
    // the next one.
    if (FAILED(hr)) {
      KDNErrorUtil::ForgetError(hr);
      continue;
    }
    // The limit applies to the finished number, not to the pattern. With a limit of 10, a single
    // result of 11 characters ends the whole action.
    if (static_cast<unsigned int>(usNew.GetLengthInChar()) > m_uiMaxPartNumberLength) {
      DupDlgPrompt(KDNMessageUtil::DuplicateStructurePartnumberTooLong(usNew));
      return;
    }
    // An empty result is left out, so a rule cannot wipe an existing number. Clearing is the work
    // of the separate button.
    if (usNew.GetLengthInChar() > 0) Results.emplace_back(i, usNew);
  }
  for (const auto& Result : Results) {
    m_CheckBoxSettingList[Result.first].SetNewPartNumber(Result.second);
    // Result.first is the 1-based place in the settings, so the list row is one less.
    m_pStructureNodeList->SetColumnItem(4, Result.second, Result.first - 1);
  }
}

// Removes the new part numbers of the ticked lines and leaves the ticks alone. Unticked lines need
// no work, since unticking already clears their number.
void KDNDuplicateStructureDialog::OnClearTargetNotification(CATCommand*, CATNotification*, CATCommandClientData) {
  KDN_DEBUG_SCOPE("KDNDuplicateStructureDialog::OnClearTargetNotification");
  for (int i = 1; i <= m_CheckBoxSettingList.Size(); ++i) {
    unsigned char bChecked = FALSE;
    m_CheckBoxSettingList[i].IsChecked(&bChecked);
    if (!bChecked) continue;
    m_CheckBoxSettingList[i].SetNewPartNumber(CATUnicodeString());
    if (m_pStructureNodeList) m_pStructureNodeList->SetColumnItem(4, CATUnicodeString(), i - 1);
  }
}

void KDNDuplicateStructureDialog::OnChkBModifyNotification(CATCommand*, CATNotification*, CATCommandClientData) {}
void KDNDuplicateStructureDialog::OnEditorNewNotification(CATCommand*, CATNotification*, CATCommandClientData) {}

// Computes the ticks of the lines anew from the two options and so overrides ticks set by hand. A
// line that ends unticked loses its new part number; one that stays ticked keeps it.
void KDNDuplicateStructureDialog::OnCBStdRuleNotification(CATCommand*, CATNotification*, CATCommandClientData) {
  KDN_DEBUG_SCOPE("KDNDuplicateStructureDialog::OnCBStdRuleNotification");
  const bool bStd = m_pCBStdRule && m_pCBStdRule->GetState() == CATDlgCheck;
  const bool bAll = m_pCBDuplicateAll && m_pCBDuplicateAll->GetState() == CATDlgCheck;
  for (int i = 1; i <= m_CheckBoxSettingList.Size(); ++i) {
    KDNDuplicateStructureCheckBoxSetting& Line = m_CheckBoxSettingList[i];
    KDNILinkToKdn_var spILinkToKdn(Line.GetPsnNode());
    // Drawing lines were created with the node of their product, so a drawing gets the same tick
    // as the product it belongs to.
    if (!spILinkToKdn) continue;
    CATBoolean bExist = FALSE;
    KDNIPdmObjNode_var spPart, spFile;
    // A failing look-up is only traced; the line goes on with what it gave.
    const HRESULT hr = spILinkToKdn->CorrespondingPdmNodesExist(&bExist, nullptr, &spPart, &spFile);
    KDN_CHECK_HR_TRACE_FORGET(hr, "spILinkToKdn->CorrespondingPdmNodesExist");
    // Without corresponding PDM nodes the line keeps its present tick and number.
    if (!bExist) continue;
    // Only a part (or, without a part, a file) that is known to be no
    // standard part is duplicated whatever the standard-part option says.
    const bool bNoStandardPart = !!spPart   ? !KDNPdmGraphUtil::IsStandardPart(KDNIPdmNode_var(spPart))
                                 : !!spFile ? !KDNPdmGraphUtil::IsStandardPart(KDNIPdmNode_var(spFile))
                                            : false;
    bool bCheck = bAll;
    // With "duplicate all" off, each line handled here is unticked. With it on and the
    // standard-part option off, a standard part is unticked, and so is a line with neither part
    // nor file object. With both on, the line is ticked.
    if (bAll && !bStd && !bNoStandardPart) bCheck = false;
    Line.SetChecked(bCheck ? TRUE : FALSE);
    if (!bCheck) Line.SetNewPartNumber(CATUnicodeString());
    if (m_pStructureNodeList) {
      m_pStructureNodeList->SetColumnItem(0, CATUnicodeString(), bCheck ? DupDlgSelectBitmap : DupDlgDeSelectBitmap, i - 1);
      if (!bCheck) m_pStructureNodeList->SetColumnItem(4, CATUnicodeString(), i - 1);
    }
  }
}

// Loads the single selected line into the edit frame. With no selection or several lines selected
// the frame stays as it is. The source text is the plain part number from the setting, without the
// dashes of the list, and an unticked line gets an empty, disabled target editor.
void KDNDuplicateStructureDialog::OnListSelectNotification(CATCommand*, CATNotification*, CATCommandClientData) {
  KDN_DEBUG_SCOPE("KDNDuplicateStructureDialog::OnListSelectNotification");
  if (!m_pStructureNodeList || m_pStructureNodeList->GetSelectCount() != 1) return;
  CATTry {
    int iSelectArr[1] = {-1};
    m_pStructureNodeList->GetSelect(iSelectArr, 1);
    KDN_CHECK_ASSERT_THROW(iSelectArr[0] >= 0 && iSelectArr[0] < m_CheckBoxSettingList.Size());
    const KDNDuplicateStructureCheckBoxSetting& selectedLine = m_CheckBoxSettingList[iSelectArr[0] + 1];
    KDNUserInterfaceUtil::SetDlgEditorText(selectedLine.GetString(), m_pEditorSource, 0);
    unsigned char bChecked = FALSE;
    selectedLine.IsChecked(&bChecked);
    CATUnicodeString usNew;
    if (bChecked) selectedLine.GetNewPartNumber(&usNew);
    m_pCBSelect->SetState(bChecked ? CATDlgCheck : CATDlgUncheck, 0);
    m_pEditorTarget->SetSensitivity(bChecked ? CATDlgEnable : CATDlgDisable);
    KDNUserInterfaceUtil::SetDlgEditorText(usNew, m_pEditorTarget, 0);
  }
  CATCatch(CATError, pError) { PromptCaughtDialogError(pError); }
  CATEndTry;
}

// Changes only the edit frame. The selected line itself is not altered until the frame's Apply
// button is pressed, so a tick set here can still be dropped by selecting another line.
void KDNDuplicateStructureDialog::OnCBSelectNotification(CATCommand*, CATNotification*, CATCommandClientData) {
  KDN_DEBUG_SCOPE("KDNDuplicateStructureDialog::OnCBSelectNotification");
  CATTry {
    if (m_pCBSelect->GetState() == CATDlgCheck) {
      m_pEditorTarget->SetSensitivity(CATDlgEnable);
      if (m_pStructureNodeList->GetSelectCount() == 1) {
        int iSelectArr[1] = {-1};
        m_pStructureNodeList->GetSelect(iSelectArr, 1);
        KDN_CHECK_ASSERT_THROW(iSelectArr[0] >= 0 && iSelectArr[0] < m_CheckBoxSettingList.Size());
        CATUnicodeString usNew;
        KDN_CHECK_HR_THROW(m_CheckBoxSettingList[iSelectArr[0] + 1].GetNewPartNumber(&usNew),
                           "selectedLine.GetNewPartNumber");
        // Brings back the number stored for the line, because the target editor may have been
        // emptied by an untick just before.
        KDNUserInterfaceUtil::SetDlgEditorText(usNew, m_pEditorTarget, 0);
      }
    } else {
      m_pEditorTarget->SetSensitivity(CATDlgDisable);
      KDNUserInterfaceUtil::SetDlgEditorText(CATUnicodeString(), m_pEditorTarget, 0);
    }
  }
  CATCatch(CATError, pError) { PromptCaughtDialogError(pError); }
  CATEndTry;
}

// Carries the edit frame over to the selected line and to each row with the same key. Ticking a
// product also ticks its ancestors, and unticking it also unticks its descendants, whereas a
// drawing affects only rows with its own path. Length and characters are checked first, so a
// rejected text changes nothing.
void KDNDuplicateStructureDialog::OnPBApplyNotification(CATCommand*, CATNotification*, CATCommandClientData) {
  KDN_DEBUG_SCOPE("KDNDuplicateStructureDialog::OnPBApplyNotification");
  if (!m_pStructureNodeList || m_pStructureNodeList->GetSelectCount() != 1) return;
  CATTry {
    const CATUnicodeString t = m_pEditorTarget->GetText();
    if (static_cast<unsigned int>(t.GetLengthInChar()) > m_uiMaxPartNumberLength) {
      DupDlgPrompt(KDNMessageUtil::DuplicateStructurePartnumberTooLong(t));
      return;
    }
    CATBoolean bInvalid = FALSE;
    if (KDNSchemaUtil::CheckCatiaPartNumbersBeforeUpdate() &&
        SUCCEEDED(KDNStringUtil::CheckForInvalidCharacters(t, &bInvalid)) && bInvalid) {
      DupDlgPrompt(KDNMessageUtil::DuplicateStructureInvalidCharacters(t));
      return;
    }
    int iSelectArr[1] = {-1};
    m_pStructureNodeList->GetSelect(iSelectArr, 1);
    KDN_CHECK_ASSERT_THROW(iSelectArr[0] >= 0 && iSelectArr[0] < m_CheckBoxSettingList.Size());
    const KDNDuplicateStructureCheckBoxSetting selectedLine = m_CheckBoxSettingList[iSelectArr[0] + 1];
    const bool bDrawing = selectedLine.IsDrawing() ? true : false;
    const CATUnicodeString usKey = bDrawing ? selectedLine.GetDrawingFullPath() : selectedLine.GetString();
    CATListValCATUnicodeString Keys;
    Keys.Append(usKey);
    if (m_pCBSelect->GetState() == CATDlgCheck) {
      // The key was taken from a line of the list, so it must be in the table. Here a miss is an
      // error, unlike in RowsOfKey, where it is an expected answer.
      KDNHashTableValue* pValue = nullptr;
      KDN_CHECK_HR_THROW(KDNHashTableUtil::Find(usKey, &m_htDialogLinesForSamePN, &pValue, 0),
                         "KDNHashTableUtil::Find");
      const KDNHashTableIntListValue* pDialogLinesForSamePN = dynamic_cast<KDNHashTableIntListValue*>(pValue);
      KDN_CHECK_ASSERT_THROW(pDialogLinesForSamePN != NULL);
      const CATRawCollint Rows = pDialogLinesForSamePN->GetValues();
      // The new number goes only to the rows of the selected key. It is stored before UpdateList
      // runs, because that call redraws column 4 from the settings.
      for (int d = 1; d <= Rows.Size(); ++d) m_CheckBoxSettingList[Rows[d] + 1].SetNewPartNumber(t);
      if (!bDrawing) {
        // Every ancestor up to the root, at every place it occurs.
        KDNIPsnNode_var spSelectedSibling = selectedLine.GetPsnNode();
        KDN_CHECK_VAR_THROW(spSelectedSibling);
        while (!!spSelectedSibling) {
          CATIProduct_var spFather;
          const HRESULT hr = spSelectedSibling->GetFatherProduct(&spFather, TRUE, FALSE);
          if (FAILED(hr)) KDNErrorUtil::ForgetError(hr);
          KDNIPsnNode_var spFatherNode(spFather);
          // No father, or a failed look-up, ends the walk quietly. The keys gathered so far are
          // still applied.
          if (!spFatherNode) break;
          Keys.Append(spFather->GetPartNumber());
          // The root's own key has been appended just before, so the root is ticked too, and
          // nothing above the displayed structure is visited.
          if (CATBaseUnknown_var(spFatherNode) == CATBaseUnknown_var(m_spRootPsnNode)) break;
          spSelectedSibling = spFatherNode;
        }
      }
      KDN_CHECK_HR_THROW(UpdateList(Keys, TRUE), "UpdateList");
    } else {
      if (!bDrawing) {
        KDNIPsnNode_var spSelected = selectedLine.GetPsnNode();
        KDN_CHECK_VAR_THROW(spSelected);
        CATListValCATBaseUnknown_var Children;
        KDN_CHECK_HR_THROW(spSelected->GetAllChildren(&Children, TRUE, TRUE, KDN_BOM_TYPE_ALL, FALSE, FALSE, FALSE),
                           "spSelected->GetAllChildren");
        // Starts with the selected line's own key, which is already in Keys. A part number that
        // occurs many times among the children is then added once, and its rows are not processed
        // again and again.
        std::unordered_set<std::string> Seen{DupDlgKey(usKey)};
        for (int c = 1; c <= Children.Size(); ++c) {
          KDNIPsnNode_var spIPsnNodeOnChild(Children[c]);
          KDN_CHECK_VAR_THROW(spIPsnNodeOnChild);
          CATIProduct_var spChild(spIPsnNodeOnChild);
          KDN_CHECK_VAR_THROW(spChild);
          const CATUnicodeString usPartNumber = spChild->GetPartNumber();
          if (Seen.insert(DupDlgKey(usPartNumber)).second) Keys.Append(usPartNumber);
        }
      }
      // The descendants are unticked wherever their part number occurs, also below assemblies
      // outside the selected branch, and their new numbers are cleared.
      KDN_CHECK_HR_THROW(UpdateList(Keys, FALSE), "UpdateList");
    }
  }
  CATCatch(CATError, pError) { PromptCaughtDialogError(pError); }
  CATEndTry;
}

// Serves Cancel and the closing of the window. It traces the state of the lines and changes none
// of them.
void KDNDuplicateStructureDialog::OnCancelNotification(CATCommand*, CATNotification*, CATCommandClientData) {
  KDN_DEBUG_SCOPE("KDNDuplicateStructureDialog::OnCancelNotification");
  for (int i = 1; i <= m_CheckBoxSettingList.Size(); ++i) {
    unsigned char bChecked = FALSE;
    m_CheckBoxSettingList[i].IsChecked(&bChecked);
    KDN_TRACE("line ", i, " ", KDNTraceUtil::GetNodeString(CATBaseUnknown_var(m_CheckBoxSettingList[i].GetPsnNode())),
              " '", m_CheckBoxSettingList[i].GetString(), "' ", bChecked ? "checked" : "unchecked");
  }
  // The call arrives from a notification of this same dialog, so deleting the object at once would
  // pull it away from under the running callback.
  RequestDelayedDestruction();
}
