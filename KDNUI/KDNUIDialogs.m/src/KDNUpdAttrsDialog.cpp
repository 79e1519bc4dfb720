// The update-attributes dialog of a custom context action: its data, its
// build for one object, OK along the chain and the one server call at the
// end.

#include "KDNUpdAttrsDialog.h"

#include "CATErrorMacros.h"
#include "KDNAttrsDialogValues.h"
#include "KDNDebugUtil.h"
#include "KDNDialogUtil.h"
#include "KDNDynDlgConstants.h"
#include "KDNErrorUtil.h"
#include "KDNFormAttrListCont.h"
#include "KDNHashTableCatBaseUnknownValue.h"
#include "KDNHashTableStringValue.h"
#include "KDNHashTableUtil.h"
#include "KDNINodeAttributes.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmUpdCtx.h"
#include "KDNSchemaForm.h"
#include "KDNServerMethodType.h"
#include "KDNUserInterfaceUtil.h"

// Asks the user for attribute values object by object, then sends all of them to the server
// together. The number of dialog texts collected so far is the shared state: it decides which
// object and form a dialog stands for. SetData must come before any build; BuildForCurrentObject
// gets the form and values, Build fills the widgets, and PerformAction turns the filled form into
// a text. PerformAction then either opens a dialog for the next object with a form or, once each
// object has a text, runs CallServerMethod. UpdateFromServerMethod replaces a dialog with a copy
// built from another form.
CATImplementClass(KDNUpdAttrsDialog, Implementation, CATDlgDialog, CATNull);

namespace {

// Both constructors pass this one constant, so a copy that takes a dialog's place is created with
// the same style.
const CATDlgStyle s_UpdAttrsDialogStyle = 0x8040201;

// The request attributes of the server method and the table of what it
// answers as components, freed with them.
struct UpdAttrsRequestAttributes {
  CATHashTabKDNHashTableStringValue Ht{KDNHashTableStringValue::Hash, KDNHashTableStringValue::Compare, 10};
  CATHashTabKDNHashTableCatBaseUnknownValue Answered{KDNHashTableCatBaseUnknownValue::Hash,
                                                     KDNHashTableCatBaseUnknownValue::Compare, 10};
  // Has to be spelled out: the deleted copy constructor below is a declared constructor, so the
  // language no longer supplies a default one.
  UpdAttrsRequestAttributes() = default;
  ~UpdAttrsRequestAttributes() {
    // A destructor has no result to hand back, so a failure to empty a table is dropped here and
    // the second table is still emptied.
    KDNErrorUtil::ForgetError(KDNHashTableUtil::RemoveAll(&Ht, TRUE));
    KDNErrorUtil::ForgetError(KDNHashTableUtil::RemoveAll(&Answered, TRUE));
  }
  // A copy would share the entries, and both destructors would then free them.
  UpdAttrsRequestAttributes(const UpdAttrsRequestAttributes&) = delete;
  UpdAttrsRequestAttributes& operator=(const UpdAttrsRequestAttributes&) = delete;
};

// OK is insensitive while the server method runs, and sensitive again on
// every way out.
class UpdAttrsOkDisabled {
 public:
  explicit UpdAttrsOkDisabled(CATDlgDialog* pDialog) : m_pDialog(pDialog) { m_pDialog->SetOKSensitivity(CATDlgDisable); }
  ~UpdAttrsOkDisabled() { m_pDialog->SetOKSensitivity(CATDlgEnable); }
  // The end of a copy would make OK sensitive while the call still runs.
  UpdAttrsOkDisabled(const UpdAttrsOkDisabled&) = delete;
  UpdAttrsOkDisabled& operator=(const UpdAttrsOkDisabled&) = delete;

 private:
  // Not owned; the dialog must outlive this object, whose destructor still uses it.
  CATDlgDialog* m_pDialog;
};

}  // namespace

// Leaves the object without data: SetData has to follow before a build can find a current object.
KDNUpdAttrsDialog::KDNUpdAttrsDialog(KDNIPdmUpdCtx_var spIPdmUpdCtx)
    : KDNAttrsDialog("KDNUpdAttrsDialog", spIPdmUpdCtx, s_UpdAttrsDialogStyle) {}

// The copy gets only the texts its source was given, not those a failed OK appended, so it stands
// for the same object. The const_cast is there because the context getter is called on a non-const
// object.
KDNUpdAttrsDialog::KDNUpdAttrsDialog(const KDNUpdAttrsDialog& iOther)
    : KDNAttrsDialog(iOther.m_usDialogClassName, const_cast<KDNUpdAttrsDialog&>(iOther).GetPdmUpdateContextIntf(),
                     s_UpdAttrsDialogStyle) {
  const HRESULT hr = SetData(iOther.m_usMethodName, iOther.m_usProcessMultipleNodes, iOther.m_PdmNodes,
                             iOther.m_CorrespondingDialogSchemaFormPtrs, iOther.OwnDialogXmlStrings());
  // A constructor cannot return the failure. A copy left this way has no object at its current
  // index, so the index check in Build turns it down later.
  if (FAILED(hr)) {
    KDN_CHECK_HR_TRACE(hr, "SetData");
    KDNErrorUtil::ForgetError(hr);
  }
}

KDNUpdAttrsDialog::~KDNUpdAttrsDialog() {}

// Level 0 is this dialog's own catalogue and level 1 the one of its base; from level 2 on
// CATDlgDialog counts from 0 again, so level 3 here is its level 1.
CATString KDNUpdAttrsDialog::GetResourceFilename(int iLevel) const {
  if (iLevel <= 0) return "KDNUpdAttrsDialog";
  if (iLevel == 1) return "KDNAttrsDialog";
  return CATDlgDialog::GetResourceFilename(iLevel - 2);
}

// Objects and forms are parallel lists with 1-based indexes; a null form marks an object without a
// dialog. Only the form pointers are taken over, so the forms must live as long as the dialogs
// that use them.
HRESULT KDNUpdAttrsDialog::SetData(const CATUnicodeString& usMethodName, const CATUnicodeString& usProcessMultipleNodes,
                                   const CATListValCATBaseUnknown_var& PdmNodes,
                                   const CATListPtrKDNSchemaForm& SchemaForms,
                                   const CATListValCATUnicodeString& DialogXmlStrings) {
  KDN_DEBUG_SCOPE("KDNUpdAttrsDialog::SetData");
  KDN_CHECK_ASSERT(usMethodName.GetLengthInChar() > 0);
  KDN_CHECK_ASSERT(PdmNodes.Size() == SchemaForms.Size());
  m_usMethodName = usMethodName;
  m_usProcessMultipleNodes = usProcessMultipleNodes;
  m_PdmNodes = PdmNodes;
  m_CorrespondingDialogSchemaFormPtrs.RemoveAll();
  for (int i = 1; i <= SchemaForms.Size(); i++) m_CorrespondingDialogSchemaFormPtrs.Append(SchemaForms[i]);
  m_DialogXmlStrings = DialogXmlStrings;
  // Remembers how many texts came from earlier objects, so that OwnDialogXmlStrings can later drop
  // what this dialog appended itself.
  m_iOwnXmlCount = m_DialogXmlStrings.Size();
  // At least one object must still be without a text, otherwise this dialog would have no object
  // to stand for.
  KDN_CHECK_ASSERT(DialogXmlStrings.Size() < PdmNodes.Size());
  KDN_RETURN_OK;
}

CATListValCATUnicodeString KDNUpdAttrsDialog::OwnDialogXmlStrings() const {
  CATListValCATUnicodeString Own;
  for (int i = 1; i <= m_iOwnXmlCount && i <= m_DialogXmlStrings.Size(); i++) Own.Append(m_DialogXmlStrings[i]);
  return Own;
}

// The object after the last text is the current one: with three objects and one text the index is
// 2. Null means either that the index is past the end or that the object has no form.
KDNSchemaForm* KDNUpdAttrsDialog::GetCurrentSchemaFormPtr() const {
  const int iCurrent = m_DialogXmlStrings.Size() + 1;
  if (iCurrent > m_CorrespondingDialogSchemaFormPtrs.Size()) return nullptr;
  return m_CorrespondingDialogSchemaFormPtrs[iCurrent];
}

// Without a form the current object's own is used; a caller passes one when the server supplied
// it. The unnamed parameters have no effect here.
HRESULT KDNUpdAttrsDialog::Build(KDNSchemaForm* pSchemaForm, const KDNINodeAttributes_var& spDlgAttrValues,
                                 const KDNINodeAttributes_var&, KDNSchemaForm*, const KDNINodeAttributes_var&,
                                 const KDNINodeAttributes_var&) {
  KDN_DEBUG_SCOPE("KDNUpdAttrsDialog::Build");
  if (!pSchemaForm) pSchemaForm = GetCurrentSchemaFormPtr();
  KDN_CHECK_ASSERT(pSchemaForm != NULL);
  m_usInternalClassName = pSchemaForm->GetContext();
  KDN_CHECK_HR(KDNAttrsDialog::Build(pSchemaForm, nullptr), "KDNAttrsDialog::Build");
  KDN_CHECK_ASSERT(m_pFormAttrListCont != NULL);

  const int iCurrent = m_DialogXmlStrings.Size() + 1;
  KDN_CHECK_ASSERT(iCurrent <= m_PdmNodes.Size());
  // The list holds general components; the handle is null when the object does not offer the
  // interface, which the next check catches. The same holds for the attributes below.
  const KDNIPdmNode_var spIPdmNode(m_PdmNodes[iCurrent]);
  KDN_CHECK_VAR(spIPdmNode);
  const KDNINodeAttributes_var spINodeAttributes(spIPdmNode);
  KDN_CHECK_VAR(spINodeAttributes);
  // The server's values override the object's.
  KDN_CHECK_HR(FillDialogWithPdmNodeValues(spINodeAttributes, m_pFormAttrListCont, FALSE, ""),
               "FillDialogWithPdmNodeValues");
  // Has to come after the object's values, since the later fill wins; without server values the
  // object's stand.
  if (!!spDlgAttrValues)
    KDN_CHECK_HR(FillDialogWithPdmNodeValues(spDlgAttrValues, m_pFormAttrListCont, FALSE, ""),
                 "FillDialogWithPdmNodeValues");
  // Runs after both fills, so the values saved as original include those of the server.
  KDN_CHECK_HR(m_pFormAttrListCont->SaveOriginalDialogValues(), "SaveOriginalDialogValues");
  const HRESULT hr = SetUpdateFormCallbacks(m_pFormAttrListCont, m_usInternalClassName, m_usInternalClassName2);
  // Missing callbacks do not fail the build: the error is traced and cleared, and the filled form
  // remains usable.
  if (FAILED(hr)) {
    KDN_CHECK_HR_TRACE(hr, "SetUpdateFormCallbacks");
    KDNErrorUtil::ForgetError(hr);
  }
  KDN_RETURN_OK;
}

HRESULT KDNUpdAttrsDialog::BuildForCurrentObject() {
  KDN_DEBUG_SCOPE("KDNUpdAttrsDialog::BuildForCurrentObject");
  KDNSchemaForm* pSchemaForm = GetCurrentSchemaFormPtr();
  KDN_CHECK_ASSERT(pSchemaForm != NULL);
  const KDNIPdmNode_var spIPdmNode(m_PdmNodes[m_DialogXmlStrings.Size() + 1]);
  KDN_CHECK_VAR(spIPdmNode);
  KDNIPdmUpdCtx_var spIPdmUpdCtx = GetPdmUpdateContextIntf();
  KDN_CHECK_VAR(spIPdmUpdCtx);
  // Set before the form is requested, so that the context already names the object during that
  // call. A failure is only traced.
  HRESULT hr = spIPdmUpdCtx->SetAttr(usDYNDLG_DATA_CORRESPONDING_PDM_OBJ, CATBaseUnknown_var(spIPdmNode));
  if (FAILED(hr)) {
    KDN_CHECK_HR_TRACE(hr, "spIPdmUpdCtx->SetAttr");
    KDNErrorUtil::ForgetError(hr);
  }

  KDNSchemaForm* pRetrievedForm = nullptr;
  unsigned char bRetrievedFromServer = FALSE;
  KDNINodeAttributes_var spDlgAttrValues, spCtrlAttrValues;
  // A failed server call is raised there: here it is this build's failure,
  // so that the caller can end the dialog it made.
  CATTry {
    hr = KDNUserInterfaceUtil::GetDynDlgRetrievedFromPdmInformation(pSchemaForm, "Primary", &pRetrievedForm,
                                                                    &bRetrievedFromServer, &spDlgAttrValues,
                                                                    &spCtrlAttrValues, &spIPdmUpdCtx);
  }
  CATCatch(CATError, pError) { hr = CATError::GetReturn(2, pError, nullptr, __FILE__, __LINE__); }
  CATEndTry;
  // A form the server sent lives as long as the dialog built from it.
  if (bRetrievedFromServer) TakeOverServerSchemaForm(pRetrievedForm);
  // Checked only after the takeover above, so a form that arrives together with a failure still
  // gets an owner.
  KDN_CHECK_HR(hr, "KDNUserInterfaceUtil::GetDynDlgRetrievedFromPdmInformation");
  if (bRetrievedFromServer) {
    KDN_CHECK_HR(Build(pRetrievedForm, spDlgAttrValues, spCtrlAttrValues), "Build");
  } else {
    KDN_CHECK_HR(Build(nullptr, NULL_var), "Build");
  }
  // Shown last: a build that fails on the way returns earlier and the dialog stays unseen.
  SetVisibility(CATDlgShow);
  KDN_RETURN_OK;
}

HRESULT KDNUpdAttrsDialog::PerformAction(const CATListValCATUnicodeString&, const CATListPtrKDNAttributeValuesContainer&,
                                         unsigned char* pbKeepDialog, void*) {
  KDN_DEBUG_SCOPE("KDNUpdAttrsDialog::PerformAction");
  KDN_CHECK_ASSERT(m_pFormAttrListCont != NULL);
  // A failed OK before left the texts it appended: this dialog stands for
  // its own object again.
  m_DialogXmlStrings = OwnDialogXmlStrings();

  KDNFormValues Checked;
  CATUnicodeString usMissingAttrName;
  unsigned char bRequiredAttrsFilled = TRUE, bPassedAllChecks = TRUE;
  KDN_CHECK_HR(CheckAttributes(m_pFormAttrListCont, &Checked.Names, &Checked.Values, &usMissingAttrName,
                               &bRequiredAttrsFilled, &bPassedAllChecks),
               "CheckAttributes");
  if (!bRequiredAttrsFilled) {
    // The user is told which field waits for a value; nothing is stored.
    KDNDialogUtil::PromptRequiredAttributeNotSet(usMissingAttrName);
    // Without the flag the caller cannot be told to keep the dialog, so the missing value is
    // reported as a failure instead.
    if (!pbKeepDialog) return E_FAIL;
    *pbKeepDialog = TRUE;
    KDN_RETURN_OK;
  }

  CATUnicodeString usDialogXml;
  KDN_CHECK_HR(m_pFormAttrListCont->ToXml(&usDialogXml, "", "", FALSE, "", nullptr), "m_pFormAttrListCont->ToXml");
  m_DialogXmlStrings.Append(usDialogXml);

  // The objects without a form up to the next one with a form.
  while (m_DialogXmlStrings.Size() < m_PdmNodes.Size()) {
    // Guards the index used in the next line, should there be fewer forms than objects.
    KDN_CHECK_ASSERT(m_DialogXmlStrings.Size() < m_CorrespondingDialogSchemaFormPtrs.Size());
    if (m_CorrespondingDialogSchemaFormPtrs[m_DialogXmlStrings.Size() + 1]) break;
    KDN_TRACE("object ", m_DialogXmlStrings.Size() + 1, " has no dialog: empty text");
    // The empty text keeps texts and objects at equal indexes. With four objects and forms for 1
    // and 4, OK on the first leaves one text; objects 2 and 3 add empty ones, and the next dialog
    // starts with three texts and stands for object 4.
    m_DialogXmlStrings.Append(CATUnicodeString());
  }
  // Also reached when the remaining objects all have no form, so the dialog of the last form makes
  // the call, not necessarily that of the last object.
  if (m_DialogXmlStrings.Size() >= m_PdmNodes.Size()) return CallServerMethod();

  // The next object's dialog; one that cannot be built ends unseen and this
  // one stays open.
  KDNUpdAttrsDialog* pNext = new KDNUpdAttrsDialog(GetPdmUpdateContextIntf());
  pNext->SetTitle(GetTitle());
  // The list already holds this dialog's text and the empty ones; for the next dialog they all
  // count as given.
  HRESULT hr = pNext->SetData(m_usMethodName, m_usProcessMultipleNodes, m_PdmNodes, m_CorrespondingDialogSchemaFormPtrs,
                              m_DialogXmlStrings);
  if (SUCCEEDED(hr)) hr = pNext->BuildForCurrentObject();
  if (FAILED(hr)) {
    // Needed before the check below, which leaves the method with the error.
    pNext->RequestDelayedDestruction();
    KDN_CHECK_HR(hr, "pNext->BuildForCurrentObject");
  }
  KDN_RETURN_OK;
}

HRESULT KDNUpdAttrsDialog::CallServerMethod() {
  KDN_DEBUG_SCOPE("KDNUpdAttrsDialog::CallServerMethod");
  UpdAttrsOkDisabled OkDisabled(this);
  // The objects and the dialogs' texts side by side, as a node-list call:
  // the server reads each object's values from the texts.
  KDN_CHECK_HR(CallContextAction(m_usMethodName, m_usProcessMultipleNodes, m_PdmNodes, m_DialogXmlStrings,
                                 SERVER_METHOD_TYPE_NODELIST_INFO),
               "CallContextAction");
  KDN_RETURN_OK;
}

HRESULT KDNUpdAttrsDialog::CallContextAction(const CATUnicodeString& usMethodName,
                                             const CATUnicodeString& usProcessMultipleNodes,
                                             const CATListValCATBaseUnknown_var& PdmNodes,
                                             const CATListValCATUnicodeString& DialogXmlStrings,
                                             KDNServerMethodType iMethodType) {
  KDN_DEBUG_SCOPE("KDNUpdAttrsDialog::CallContextAction");
  // Its destructor empties both tables on each return below, the early ones included.
  UpdAttrsRequestAttributes Attributes;
  KDNHashTableStringValue* pProcessMultiple = new KDNHashTableStringValue("ProcessMultipleNodes", usProcessMultipleNodes);
  const HRESULT hrInsert = KDNHashTableUtil::Insert(pProcessMultiple, &Attributes.Ht, TRUE, FALSE);
  if (FAILED(hrInsert)) {
    // The table did not take the value, so it is still owned here; after a successful insert the
    // table frees it.
    delete pProcessMultiple;
    KDN_CHECK_HR(hrInsert, "KDNHashTableUtil::Insert");
  }
  CATListValCATUnicodeString InfoXmlStrings;
  KDN_CHECK_HR(KDNUserInterfaceUtil::PerformCustomMethodPdmCall(iMethodType, usMethodName, &Attributes.Ht, PdmNodes,
                                                                DialogXmlStrings, nullptr, nullptr,
                                                                &Attributes.Answered, &InfoXmlStrings, TRUE),
               "KDNUserInterfaceUtil::PerformCustomMethodPdmCall");
  // The information texts go to the trace only and do not change the result.
  for (int i = 1; i <= InfoXmlStrings.Size(); i++) KDN_TRACE("information ", i, ": '", InfoXmlStrings[i], "'");
  KDN_RETURN_OK;
}

// Returns the dialog that replaces this one, or null when the copy could not be built. The checks
// inside the try throw, so that their failures meet in the one handler below.
KDNAttrsBaseDialog* KDNUpdAttrsDialog::UpdateFromServerMethod(KDNSchemaElementBase* pPrimarySchemaForm,
                                                              KDNINodeAttributes_var& spPrimaryDlgAttrVals,
                                                              KDNINodeAttributes_var& spPrimaryCtrlAttrVals,
                                                              KDNSchemaElementBase*, KDNINodeAttributes_var&,
                                                              KDNINodeAttributes_var&) {
  KDN_DEBUG_SCOPE("KDNUpdAttrsDialog::UpdateFromServerMethod");
  // Declared outside the try so that the handler can still reach a copy that was created before
  // the error.
  KDNUpdAttrsDialog* pCopy = nullptr;
  CATTry {
    pCopy = new KDNUpdAttrsDialog(*this);
    pCopy->SetTitle(GetTitle());
    KDNSchemaForm* pSchemaForm = dynamic_cast<KDNSchemaForm*>(pPrimarySchemaForm);
    KDN_CHECK_ASSERT_THROW(pSchemaForm != NULL);
    // Rebuilt after a query: the copy's own control values start no
    // corresponding-part callback while it is built.
    if (m_bInUpdateAfterQuery) pCopy->m_bInUpdateAfterQuery = true;
    KDN_CHECK_HR_THROW(pCopy->Build(pSchemaForm, spPrimaryDlgAttrVals, spPrimaryCtrlAttrVals), "pCopy->Build");
    if (m_bInUpdateAfterQuery) pCopy->m_bInUpdateAfterQuery = false;
    pCopy->SetVisibility(CATDlgShow);
    // The copy stands for the object from now on: this dialog ends.
    RequestDelayedDestruction();
  }
  CATCatch(CATError, pError) {
    // The half-made copy ends unseen; the caller keeps this dialog.
    KDN_TRACE("caught error '", pError ? pError->GetNLSMessage() : CATUnicodeString(), "'");
    if (pError) pError->Release();
    // The failure is reported by the null result alone, so no last error may stay behind for later
    // calls.
    CATError::CATCleanLastError();
    if (pCopy) pCopy->RequestDelayedDestruction();
    pCopy = nullptr;
  }
  CATEndTry;
  return pCopy;
}
