// The frame of one schema form: its construction and end, the build of its
// fields, the date buttons and the trace text.

#include <string>

#include "CATDlgCombo.h"
#include "CATDlgPushButton.h"
#include "CATErrorMacros.h"
#include "KDNCmd.h"
#include "KDNDateSelectionDialog.h"
#include "KDNDebugUtil.h"
#include "KDNDialogElementContainer.h"
#include "KDNDialogUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFormAttrListFrame.h"
#include "KDNLogoutCmd.h"
#include "KDNMessage.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSchemaForm.h"
#include "KDNSchemaFormAttr.h"
#include "KDNSchemaFormElement.h"
#include "KDNSchemaNode.h"
#include "KDNSchemaUtil.h"

// Fills a dialog frame with the fields of one schema form and takes them down again. Construction
// only stores the arguments; the widgets come with Build, which creates the form's elements, adds
// environment fields to a form named "Query" and then connects the date buttons. These steps share
// m_ListOfDialogElements, so the buttons must come last to cover the fields added before. The
// callback ids collected on the way let the destructor detach the buttons before it releases the
// fields.
CATImplementClass(KDNFormAttrListFrame, Implementation, CATDlgFrame, CATNull);

namespace {

// The frame's style: no title, laid out on a grid.
const CATDlgStyle FormFrameStyle = 0x80001ULL;

// The comparison is exact, and an empty list contains nothing.
bool BuildListContains(const CATListValCATUnicodeString& List, const CATUnicodeString& usText) {
  for (int i = 1; i <= List.Size(); ++i)
    if (List[i] == usText) return true;
  return false;
}

// Keeps the editable-attribute list in force while one element is built.
class EditableNamesScope {
 public:
  // The names are set through static calls of KDNDialogUtil, outside any frame, so they have to be
  // taken back after use. The destructor does this even when building the element throws.
  explicit EditableNamesScope(const CATListValCATUnicodeString& Names) { KDNDialogUtil::SetEditableAttributeNames(Names); }
  ~EditableNamesScope() { KDNDialogUtil::ClearEditableAttributeNames(); }
  // A copy would clear the names when it ends, while the first object still needs them.
  EditableNamesScope(const EditableNamesScope&) = delete;
  EditableNamesScope& operator=(const EditableNamesScope&) = delete;
};

}  // namespace

// The schema form and schema node are kept as plain pointers that the destructor does not release,
// so their owner must keep them alive as long as the frame uses them.
KDNFormAttrListFrame::KDNFormAttrListFrame(CATDialog* iParent, KDNSchemaForm* pSchemaForm,
                                           KDNIPdmUpdCtx_var spIPdmUpdCtx, const KDNIPdmNode_var& spIPdmNode,
                                           const KDNSchemaNode* pSchemaNode, unsigned char bUseSchemaModes,
                                           unsigned char bKeepSchemaModes, KDNContextProcess ContextProcess)
    : CATDlgFrame(iParent, "Form Attribute List", FormFrameStyle),
      m_pSchemaForm(pSchemaForm),
      m_spIPdmNode(spIPdmNode),
      m_pSchemaNode(pSchemaNode),
      m_bUseSchemaModes(bUseSchemaModes),
      m_bKeepSchemaModes(bKeepSchemaModes),
      m_ContextProcess(ContextProcess),
      m_spIPdmUpdCtx(spIPdmUpdCtx) {}

// The order matters: the callbacks carry field containers as client data, so they are removed
// before ReleaseFields gives those containers up.
KDNFormAttrListFrame::~KDNFormAttrListFrame() {
  m_pSchemaNode = nullptr;
  m_pSchemaForm = nullptr;
  for (int i = m_ListOfCallbackIds.Size(); i >= 1; --i) RemoveAnalyseNotificationCB(m_ListOfCallbackIds[i]);
  m_ListOfCallbackIds.RemoveAll();
  ReleaseFields();
  DeleteOriginals();
  // Assigning NULL_var gives back the frame's reference to the interface behind the handle.
  m_spIPdmUpdCtx = NULL_var;
  m_spIPdmNode = NULL_var;
}

// Gives up the frame's reference to each field with Release and skips null entries. The emptied
// list makes a second call harmless.
void KDNFormAttrListFrame::ReleaseFields() {
  for (int i = 1; i <= m_ListOfDialogElements.Size(); ++i)
    if (m_ListOfDialogElements[i]) m_ListOfDialogElements[i]->Release();
  m_ListOfDialogElements.RemoveAll();
}

// Does the same for the saved copies. It runs at the frame's end and also in
// SaveOriginalDialogValues, each time a new state replaces the old one.
void KDNFormAttrListFrame::DeleteOriginals() {
  for (int i = 1; i <= m_ListOfOriginalDialogElements.Size(); ++i)
    if (m_ListOfOriginalDialogElements[i]) m_ListOfOriginalDialogElements[i]->Release();
  m_ListOfOriginalDialogElements.RemoveAll();
}

// Errors do not reach the caller: they are caught and shown here. The first one ends the build
// where it arose, so fields finished by then stay in the frame while the later steps, including
// the date buttons, are skipped.
void KDNFormAttrListFrame::Build(const CATListValCATUnicodeString& iEditableAttrNames,
                                 unsigned char bIsQueryForInsertAttr, const KDNIInfoNode_var& iInfoNode,
                                 unsigned char bIsDrawingOrAuxFile, unsigned char bOmitCorrespondingPart) {
  KDN_DEBUG_SCOPE("KDNFormAttrListFrame::Build");
  CATTry {
    KDN_CHECK_ASSERT_THROW(m_pSchemaForm != NULL);
    int iRowCount = 0;
    int iLeftOut = 0;
    BuildFormElements(iEditableAttrNames, iInfoNode, bIsDrawingOrAuxFile, bOmitCorrespondingPart, &iRowCount,
                      &iLeftOut);
    if (m_pSchemaForm->GetName() == "Query")
      BuildCustomEnvironmentFields(bIsQueryForInsertAttr, m_pSchemaForm->GetFormElementCount() - iLeftOut);
    ConnectDateButtons();
  }
  CATCatch(CATError, pError) {
    // A server that ended the session while the fields asked it: the user
    // is asked whether to log in again, then reads why the form is short.
    if (KDNErrorUtil::IsSessionTimeout(pError)) {
      // The login has its own try block, so that an error in it is shown by itself and the first
      // error still gets its message below.
      CATTry { KDNLogoutCmd::LoginExpired(); }
      CATCatch(CATError, pLoginError) {
        KDNCmd::PromptCaughtError(pLoginError, __FILE__, __LINE__);
        if (pLoginError) pLoginError->Release();
      }
      CATEndTry;
    }
    KDNCmd::PromptCaughtError(pError, __FILE__, __LINE__);
    // The caught error belongs to this handler and is released only after the prompt has used it.
    if (pError) pError->Release();
  }
  CATEndTry;
}

// Builds one element after another in schema order; the helper receives the shared row counter and
// appends to the field list. An element that is left out is counted in *piLeftOut, and Build
// subtracts that number to place the rows that follow.
void KDNFormAttrListFrame::BuildFormElements(const CATListValCATUnicodeString& iEditableAttrNames,
                                             const KDNIInfoNode_var& iInfoNode, unsigned char bIsDrawingOrAuxFile,
                                             unsigned char bOmitCorrespondingPart, int* piRowCount, int* piLeftOut) {
  const int n = m_pSchemaForm->GetFormElementCount();
  // Whether the corresponding part is chosen elsewhere in this session.
  const bool bCorrespondingPartElsewhere =
      (bOmitCorrespondingPart || KDNPdmSessionUtil::FilterQueryForBomPartsMethod() == "") &&
      KDNPdmSessionUtil::UseBomPartStructure() && !bIsDrawingOrAuxFile;
  for (int i = 1; i <= n; ++i) {
    KDNSchemaFormElement* pFormElement = nullptr;
    KDN_CHECK_HR_THROW(m_pSchemaForm->GetFormElementPtr(i, &pFormElement), "m_pSchemaForm->GetFormElementPtr");
    KDN_CHECK_ASSERT_THROW(pFormElement != NULL);
    // Only attribute elements can be asked for an attribute name; others are built directly. The
    // part field is dropped, for instance, when bOmitCorrespondingPart is TRUE, the session uses
    // the BOM part structure and the object is no drawing or auxiliary file. For a drawing it
    // stays.
    if (bCorrespondingPartElsewhere && (pFormElement->IsAttribute() || pFormElement->IsKdnAttribute())) {
      KDNSchemaFormAttr* pFormAttribute = nullptr;
      KDN_CHECK_HR_THROW(pFormElement->GetAttributeElement(&pFormAttribute), "pFormElement->GetAttributeElement");
      KDN_CHECK_ASSERT_THROW(pFormAttribute != NULL);
      if (pFormAttribute->GetName() == "KdnCorrespondingPart") {
        ++*piLeftOut;
        continue;
      }
    }
    HRESULT hr = S_OK;
    {
      // The inner block ends the scope right after the build call, so the names are cleared before
      // the check below can throw. hr is declared outside to outlive the block.
      const EditableNamesScope EditableNames(iEditableAttrNames);
      hr = KDNDialogUtil::BuildDialogElement(pFormElement, m_pSchemaForm, this, piRowCount, &m_ListOfDialogElements,
                                             m_spIPdmNode, m_bUseSchemaModes, m_pSchemaNode, m_bKeepSchemaModes,
                                             iInfoNode, m_spIPdmUpdCtx, bIsDrawingOrAuxFile);
    }
    KDN_CHECK_HR_THROW(hr, "KDNDialogUtil::BuildDialogElement");
  }
}

// Adds the custom environment fields when the schema node's class is a CATIA file class or a part
// class, or when the query serves an insert. iRow is the number of elements built: with 10
// elements and 1 left out it is 9, and the first field goes to row 9 + 1 = 10.
void KDNFormAttrListFrame::BuildCustomEnvironmentFields(unsigned char bIsQueryForInsertAttr, int iRow) {
  CATListValCATUnicodeString CatiaFileClasses;
  KDN_CHECK_HR_THROW(KDNPdmSessionUtil::GetAllCatiaFileClasses(&CatiaFileClasses),
                     "KDNPdmSessionUtil::GetAllCatiaFileClasses");
  CATUnicodeString usCatiaFileBaseClass;
  KDN_CHECK_HR_THROW(KDNPdmSessionUtil::GetCatiaFileBaseClass(&usCatiaFileBaseClass),
                     "KDNPdmSessionUtil::GetCatiaFileBaseClass");
  CatiaFileClasses.Append(usCatiaFileBaseClass);
  CATListValCATUnicodeString PartClasses;
  CATUnicodeString usFurtherPartClass;
  KDN_CHECK_HR_THROW(KDNSchemaUtil::GetPartClassNames(&PartClasses, NULL, NULL, &usFurtherPartClass),
                     "KDNSchemaUtil::GetPartClassNames");
  // The further class name may be empty; appending it then would put an empty name among the part
  // classes.
  if (usFurtherPartClass != "") PartClasses.Append(usFurtherPartClass);

  bool bIsCatiaFile = false;
  bool bIsPartClass = false;
  // Without a schema node both flags stay false, and only bIsQueryForInsertAttr can still bring
  // the fields in.
  if (m_pSchemaNode) {
    bIsCatiaFile = BuildListContains(CatiaFileClasses, m_pSchemaNode->GetName());
    if (!bIsCatiaFile) bIsPartClass = BuildListContains(PartClasses, m_pSchemaNode->GetName());
  }
  if (!bIsCatiaFile && !bIsPartClass && !bIsQueryForInsertAttr) return;

  unsigned char bUseCustomEnvironment = FALSE;
  // The three lists run in parallel, with entry j of each describing one field. The loop below
  // stops at the shortest: 3 names, 3 values and 2 display names give 2 fields.
  CATListValCATUnicodeString Names, Values, DisplayNames;
  KDN_CHECK_HR_THROW(KDNPdmSessionUtil::UseCustomEnvironment(&bUseCustomEnvironment, &Names, &Values, &DisplayNames,
                                                             NULL, CatiaEnvironmentModeLoad),
                     "KDNPdmSessionUtil::UseCustomEnvironment");
  if (!bUseCustomEnvironment) return;
  // One row stays empty between the form and its environment fields.
  for (int j = 1; j <= Names.Size() && j <= Values.Size() && j <= DisplayNames.Size(); ++j)
    KDN_CHECK_HR_THROW(KDNDialogUtil::CreateCustomOutputDialogElement(Names[j], Values[j], DisplayNames[j], this,
                                                                      iRow + j, &m_ListOfDialogElements, TRUE),
                       "KDNDialogUtil::CreateCustomDialogElement");
}

// Only fields that have an extra push button and the widget type "ComboBoxDate" are connected.
void KDNFormAttrListFrame::ConnectDateButtons() {
  for (int i = 1; i <= m_ListOfDialogElements.Size(); ++i) {
    KDNDialogElementContainer* pDialogElement = m_ListOfDialogElements[i];
    KDN_CHECK_ASSERT_THROW(pDialogElement);
    CATDlgPushButton* pButton = pDialogElement->GetAdditionalPushButton();
    if (!pButton || pDialogElement->GetWidgetType() != "ComboBoxDate") continue;
    // The field container travels as client data and must live as long as the callback does. The
    // id is kept because the destructor needs it to remove the callback.
    m_ListOfCallbackIds.Append(AddAnalyseNotificationCB(
        pButton, pButton->GetPushBActivateNotification(),
        (CATCommandMethod)&KDNFormAttrListFrame::DateSelectionDialogPbNotification, pDialogElement));
  }
}

// Runs when a date button is pressed; iField is the container that ConnectDateButtons registered
// with that button.
void KDNFormAttrListFrame::DateSelectionDialogPbNotification(CATCommand*, CATNotification*,
                                                             CATCommandClientData iField) {
  KDN_DEBUG_SCOPE("KDNFormAttrListFrame::DateSelectionDialogPbNotification");
  KDNDialogElementContainer* pField = static_cast<KDNDialogElementContainer*>(iField);
  if (!pField) return;
  // The cast yields null when the field's widget is no combo box, and the press then has no
  // effect.
  CATDlgCombo* pCombo = dynamic_cast<CATDlgCombo*>(pField->GetDialogElement());
  if (!pCombo) return;
  pCombo->ClearSelect();
  KDN_TRACE("date selection for [", pField->GetDisplayName(), "] in process ", static_cast<int>(m_ContextProcess));
  // The dialog shows itself and ends itself.
  KDNDateSelectionDialog* pDateDialog =
      new KDNDateSelectionDialog(pCombo, pCombo, pField->GetDisplayName(), m_ContextProcess);
  pDateDialog->Build();
}

// Gives a text such as "'Part' / 'Query' / 'Bolt'" for context, form name and node name.
CATUnicodeString KDNFormAttrListFrame::ToString() const {
  CATUnicodeString usText;
  if (m_pSchemaForm) {
    usText = "'";
    usText.Append(m_pSchemaForm->GetContext());
    usText.Append("' / '");
    usText.Append(m_pSchemaForm->GetName());
    usText.Append("'");
  }
  // The separator and quotes are written even when a pointer is null: without a form the text
  // starts with " / '", and without a node it ends with "''".
  usText.Append(" / '");
  if (m_pSchemaNode) usText.Append(m_pSchemaNode->GetName());
  usText.Append("'");
  return usText;
}
