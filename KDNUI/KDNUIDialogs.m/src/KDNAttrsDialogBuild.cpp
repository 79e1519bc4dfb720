// The attribute dialog: construction, the three builds, the grid content and
// the dialog callbacks.

#include "KDNAttrsDialog.h"

#include "CATApplicationFrame.h"
#include "CATDlgDocument.h"
#include "CATDlgFrame.h"
#include "CATDlgLabel.h"
#include "CATDlgUtility.h"
#include "CATErrorMacros.h"
#include "CATIEditor.h"
#include "CATIProduct.h"
#include "CATMsgCatalog.h"
#include "KDNAttrsDialogValues.h"
#include "KDNCatiaNodeForSync.h"
#include "KDNCmd.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFormAttrListCont.h"
#include "KDNLoadManager.h"
#include "KDNMessageUtil.h"
#include "KDNSchemaForm.h"
#include "KDNSchemaUtil.h"
#include "KDNUserInterfaceUtil.h"

// Turns one or two schema forms into a dialog and wires its buttons. The builds by form name or
// class names only look up forms; both end in the build that takes the forms, which creates the
// main frame, the part form if there is one, the object form and then the callbacks.
// m_iNextGridRow and m_GridColumn carry the grid position through these steps, so the order of
// calls decides the layout. Attribute values can be filled in or copied only after the build has
// set the form containers.
CATImplementClass(KDNAttrsDialog, Implementation, KDNAttrsBaseDialog, CATNull);

namespace {

// Attached on all four sides.
const CATULong kAllSides = 30;

// Yields null while there is no application frame, and the constructor without a parent then
// passes that null on to the base class.
CATDialog* ApplicationWindow() {
  CATApplicationFrame* pFrame = CATApplicationFrame::GetFrame();
  return pFrame ? pFrame->GetApplicationDocument() : nullptr;
}

// A hidden spacer label in the row.
void AddSpacer(CATDlgFrame* pFrame, int iRow, int iColumn) {
  CATDlgLabel* pLabel = new CATDlgLabel(pFrame, "empty", 0x100000);
  pLabel->SetGridConstraints(iRow, iColumn, 1, 1, kAllSides);
  pLabel->SetVisibility(CATDlgHide);
}


}  // namespace

// The class name is used twice: as the name handed to the base class, and through
// m_usDialogClassName as the message catalog in which GetFormHeading looks up its text.
KDNAttrsDialog::KDNAttrsDialog(const CATUnicodeString& usDialogClassName, CATDialog* iParent, CATDlgStyle iStyle,
                               KDNIPdmUpdCtx_var spIPdmUpdCtx)
    : KDNAttrsBaseDialog(iParent, usDialogClassName.ConvertToChar(), iStyle, spIPdmUpdCtx),
      m_usDialogClassName(usDialogClassName) {
  Init(spIPdmUpdCtx);
}

// For callers without a parent window: the dialog is placed under the application's document
// window.
KDNAttrsDialog::KDNAttrsDialog(const CATUnicodeString& usDialogClassName, KDNIPdmUpdCtx_var spIPdmUpdCtx,
                               CATDlgStyle iStyle)
    : KDNAttrsBaseDialog(ApplicationWindow(), usDialogClassName.ConvertToChar(), iStyle, spIPdmUpdCtx),
      m_usDialogClassName(usDialogClassName) {
  Init(spIPdmUpdCtx);
}

// Shared by both constructors. Without an update context, or when reading it fails, the check for
// dynamic update still runs with whatever usDialogInfoContext holds, which is the empty string
// when no context was given. A failed read is only traced, so construction goes on.
void KDNAttrsDialog::Init(KDNIPdmUpdCtx_var spIPdmUpdCtx) {
  KDN_DEBUG_SCOPE("KDNAttrsDialog::KDNAttrsDialog");
  CATUnicodeString usDialogInfoContext;
  if (!!spIPdmUpdCtx)
    KDN_CHECK_HR_TRACE(KDNUserInterfaceUtil::GetDialogInfoContext(&spIPdmUpdCtx, &usDialogInfoContext),
                       "KDNUserInterfaceUtil::GetDialogInfoContext");
  // The flag is only switched off here; without dynamic update it keeps the value it had before
  // Init.
  if (KDNUserInterfaceUtil::DoDynamicUpdate(usDialogInfoContext)) m_bInitialCorrespondingPartSelection = false;
}

// Only clears the pointers and deletes nothing itself. The main frame was created as a child of
// this dialog and the containers as children of that frame, so they go with their parent; the
// schema form was handed in from outside.
KDNAttrsDialog::~KDNAttrsDialog() {
  KDN_TRACE_LINE("KDNAttrsDialog::~KDNAttrsDialog");
  m_pMainFrame = nullptr;
  m_pFormAttrListCont = nullptr;
  m_pFormAttrListContPart = nullptr;
  m_pSavedSchemaForm = nullptr;
}

// Each class in the chain takes one level: level 0 is this class, and level 1 reaches the base
// class as its level 0. A derived class that adds its own file has to pass on iLevel - 1 in the
// same way.
CATString KDNAttrsDialog::GetResourceFilename(int iLevel) const {
  return iLevel == 0 ? CATString("KDNAttrsDialog") : KDNAttrsBaseDialog::GetResourceFilename(iLevel - 1);
}

// Builds the object form alone. No class name is needed, because the build with forms takes it
// from the form's context. A failed lookup or build ends in the catch block, which tells the user
// and returns E_FAIL.
HRESULT KDNAttrsDialog::Build(const CATUnicodeString& usFormName) {
  KDN_DEBUG_SCOPE("KDNAttrsDialog::Build(form name)");
  CATTry {
    m_usFormName = usFormName;
    KDNSchemaForm* pSchemaForm = nullptr;
    KDN_CHECK_HR_THROW(KDNSchemaUtil::GetFormPtr(usFormName, &pSchemaForm), "KDNSchemaUtil::GetFormPtr");
    KDN_CHECK_HR_THROW(Build(pSchemaForm, nullptr), "Build");
  }
  CATCatch(CATError, pError) {
    PromptCaughtDialogError(pError);
    return E_FAIL;
  }
  CATEndTry;
  KDN_RETURN_OK;
}

// Chooses the forms, builds the dialog and then fills it. The default form of the object class is
// looked up in every case, so a failure there ends the build even when a server form is given.
// Filling comes last because it needs the containers that the build creates, and a failure in
// filling is only traced: the dialog stays usable with the values it has.
HRESULT KDNAttrsDialog::Build(const CATUnicodeString& usObjectClassName, const CATUnicodeString& usPartClassName,
                              const CATUnicodeString& usFormName, KDNSchemaForm* pDynamicSchemaFormFromServer,
                              const KDNINodeAttributes_var& spINodeAttributesOnObject, unsigned char bFill,
                              KDNSchemaForm* pSchemaFormForOverride2,
                              const KDNINodeAttributes_var& spINodeAttributesOnPart) {
  KDN_DEBUG_SCOPE("KDNAttrsDialog::Build(class names)");
  CATTry {
    m_usObjectClassName = usObjectClassName;
    m_usObjectClassNamePart = usPartClassName;
    m_usFormName = usFormName;
    KDNSchemaForm* pSchemaForm = nullptr;
    KDN_CHECK_HR_THROW(KDNSchemaUtil::GetFormPtr(usObjectClassName, usFormName, &pSchemaForm),
                       "KDNSchemaUtil::GetFormPtr");
    KDNSchemaForm* pSchemaFormPart = nullptr;
    if (pSchemaFormForOverride2) {
      // The override takes precedence over the part class, whose default form is then not looked
      // up at all.
      KDN_TRACE("taking the override form instead of the default form of the part class");
      pSchemaFormPart = pSchemaFormForOverride2;
    } else if (usPartClassName != "") {
      // Reached only without an override. With an empty part class name pSchemaFormPart stays
      // null, and the dialog gets the object form only.
      KDN_CHECK_HR_THROW(KDNSchemaUtil::GetFormPtr(usPartClassName, usFormName, &pSchemaFormPart),
                         "KDNSchemaUtil::GetFormPtr");
    }
    if (pDynamicSchemaFormFromServer) {
      // Replaces the default object form found above; the part form is not affected.
      KDN_TRACE("taking the form built from the server's dialog information");
      pSchemaForm = pDynamicSchemaFormFromServer;
    }
    KDN_CHECK_HR_THROW(Build(pSchemaForm, pSchemaFormPart), "Build");
    if (!!spINodeAttributesOnObject)
      KDN_CHECK_HR_TRACE(FillDialogWithPdmNodeValues(spINodeAttributesOnObject, m_pFormAttrListCont, bFill, ""),
                         "FillDialogWithPdmNodeValues");
    if (!!spINodeAttributesOnPart && m_pFormAttrListContPart)
      KDN_CHECK_HR_TRACE(FillDialogWithPdmNodeValues(spINodeAttributesOnPart, m_pFormAttrListContPart, bFill, ""),
                         "FillDialogWithPdmNodeValues");
  }
  CATCatch(CATError, pError) {
    PromptCaughtDialogError(pError);
    return E_FAIL;
  }
  CATEndTry;
  KDN_RETURN_OK;
}

// All builds end here. The class names are taken again from the contexts of the forms, so headings
// follow the forms really shown and not the names passed to the build by class names. Without a
// part form m_usObjectClassNamePart keeps its earlier value, but no part heading is made from it.
HRESULT KDNAttrsDialog::Build(KDNSchemaForm* pSchemaForm, KDNSchemaForm* pSchemaFormPart) {
  KDN_DEBUG_SCOPE("KDNAttrsDialog::Build(forms)");
  KDN_CHECK_ASSERT(pSchemaForm != NULL);
  CATTry {
    KDN_CHECK_HR_TRACE(SaveSchemaFormPtr(pSchemaForm), "SaveSchemaFormPtr");
    m_usObjectClassName = pSchemaForm->GetContext();
    if (pSchemaFormPart) m_usObjectClassNamePart = pSchemaFormPart->GetContext();

    if (m_bTellFormWithoutFields && pSchemaForm->GetFormElementCount() == 0) {
      CATError* pMessage =
          KDNMessageUtil::FormHasNoAttrsCheckForDynDlgSetting(pSchemaForm->GetName(), KDN_MESSAGE_TYPE_INFORMATION);
      // Shown as every message of the dialog's build is; the empty form is
      // built all the same.
      KDNCmd::PromptCaughtError(pMessage, __FILE__, __LINE__);
      // The message was created for this one prompt, so its reference is given back here.
      if (pMessage) pMessage->Release();
    }

    m_pMainFrame = new CATDlgFrame(this, m_pcMainFrameName, 0x80001);
    m_pMainFrame->SetGridConstraints(0, 0, 1, 1, kAllSides);

    if (pSchemaFormPart) {
      // The part form comes first and therefore takes the upper rows, or the left column when the
      // forms stand side by side.
      const HRESULT hr = CreateFormFrame(m_usObjectClassNamePart, pSchemaFormPart, TRUE, &m_pFormAttrListContPart);
      if (FAILED(hr)) return hr;
      // Side by side: the object form starts a column of its own.
      if (m_bFormsSideBySide) {
        // Without this reset the object form would start in the new column but below the last row
        // of the part form. When the forms are stacked, both values stay as they are and the
        // object form simply continues underneath.
        m_iNextGridRow = 0;
        m_GridColumn++;
      }
    }

    HRESULT hr = CreateFormFrame(m_usObjectClassName, pSchemaForm, FALSE, &m_pFormAttrListCont);
    if (FAILED(hr)) return hr;
    hr = AddCallbacks();
    if (FAILED(hr)) return hr;
  }
  CATCatch(CATError, pError) {
    PromptCaughtDialogError(pError);
    return E_FAIL;
  }
  CATEndTry;
  KDN_RETURN_OK;
}

// Creates the container for one form and then its grid content. The container is stored in the
// caller's member before the content is built, so the member is already set during that step and
// remains set if the step fails.
HRESULT KDNAttrsDialog::CreateFormFrame(const CATUnicodeString& usClassName, KDNSchemaForm* pSchemaForm,
                                        unsigned char bPartForm, KDNFormAttrListCont** ppFormAttrListCont) {
  KDN_DEBUG_SCOPE("KDNAttrsDialog::CreateFormFrame");
  KDN_CHECK_ASSERT(ppFormAttrListCont != NULL);
  KDNFormAttrListCont* pFormAttrListCont = nullptr;
  if (bPartForm) {
    // The part form is tied to a PDM node and gets no schema node; the object form below is given
    // the reverse.
    pFormAttrListCont = new KDNFormAttrListCont(m_pMainFrame, pSchemaForm, GetPartFormPdmNode(), nullptr, FALSE, FALSE,
                                                KDN_CONTEXT_PROCESS_DEFAULT);
  } else {
    // A failed class lookup is only traced, and the container is created all the same.
    unsigned char bIsDefined = FALSE;
    KDNSchemaNode* pSchemaNode = nullptr;
    KDN_CHECK_HR_TRACE(KDNSchemaUtil::PdmClassIsDefined(usClassName, &bIsDefined, &pSchemaNode),
                       "KDNSchemaUtil::PdmClassIsDefined");
    pFormAttrListCont = new KDNFormAttrListCont(m_pMainFrame, pSchemaForm, NULL_var, pSchemaNode, FALSE, FALSE,
                                                KDN_CONTEXT_PROCESS_DEFAULT);
  }
  *ppFormAttrListCont = pFormAttrListCont;
  return CreateDialogContent(usClassName, pFormAttrListCont);
}

// Appends one form to the current column, one row per widget: heading, additional widgets, spacer,
// form, spacer. Starting at row 0 with a heading and no additional widgets, these are rows 0 to 3
// and the next form starts at row 4. Without a heading the form itself moves up from row 2 to row
// 1.
HRESULT KDNAttrsDialog::CreateDialogContent(const CATUnicodeString& usClassName,
                                            KDNFormAttrListCont* pFormAttrListCont) {
  KDN_DEBUG_SCOPE("KDNAttrsDialog::CreateDialogContent");
  KDN_CHECK_ASSERT(pFormAttrListCont != NULL);
  KDN_CHECK_ASSERT(m_pMainFrame != NULL);
  if (usClassName != "") {
    CATUnicodeString usNlsClassName;
    const HRESULT hr = KDNSchemaUtil::GetNlsClassName(usClassName, &usNlsClassName);
    // A class without a readable display name loses only its heading. No row is used up in that
    // case, since the counter advances only when the label is placed.
    if (SUCCEEDED(hr)) {
      const CATUnicodeString usText = GetFormHeading(usClassName, usNlsClassName);
      CATDlgLabel* pLabel = new CATDlgLabel(m_pMainFrame, usText.ConvertToChar(), 0x100000);
      pLabel->SetGridConstraints(m_iNextGridRow++, m_GridColumn, 1, 1, kAllSides);
      pLabel->SetVisibility(CATDlgShow);
    } else {
      KDN_CHECK_HR_TRACE(hr, "KDNSchemaUtil::GetNlsClassName");
    }
  }
  KDN_CHECK_HR_TRACE(AddAdditionalWidgets(), "AddAdditionalWidgets");
  AddSpacer(m_pMainFrame, m_iNextGridRow++, m_GridColumn);
  pFormAttrListCont->Build(GetPdmUpdateContextIntf(), CATListValCATUnicodeString(), FALSE, GetFormInfoNode(),
                           IsForDrawingOrAuxFile(), OmitsCorrespondingPart(pFormAttrListCont));
  pFormAttrListCont->SetGridConstraints(m_iNextGridRow++, m_GridColumn, 1, 1, kAllSides);
  AddSpacer(m_pMainFrame, m_iNextGridRow++, m_GridColumn);
  KDN_RETURN_OK;
}

// Adds nothing here. The call comes once for each form, between heading and first spacer, so a
// widget placed from it must take m_iNextGridRow and advance it, or the spacer lands in the same
// cell.
HRESULT KDNAttrsDialog::AddAdditionalWidgets() { KDN_RETURN_OK; }

// Without a CATIA node the answer is FALSE. A node without a product counts when it has a drawing
// document; with a product only the registry's auxiliary file flag decides, and the drawing is not
// looked at.
unsigned char KDNAttrsDialog::IsForDrawingOrAuxFile() const {
  const KDNCatiaNodeForSync* pCatiaNodeForSync = GetDialogCatiaNodeForSync();
  if (!pCatiaNodeForSync) return FALSE;
  const CATIProduct_var spIProduct = pCatiaNodeForSync->GetPsnNode();
  if (!spIProduct) return !!pCatiaNodeForSync->GetDrwDoc() ? TRUE : FALSE;
  unsigned char bIsAuxFile = FALSE;
  const HRESULT hr = g_KDNLoadManager.GetPsnReferenceIsAuxFile(spIProduct, &bIsAuxFile, nullptr, FALSE);
  // A product the registry does not know is no auxiliary file.
  if (FAILED(hr)) {
    KDN_CHECK_HR_TRACE(hr, "g_KDNLoadManager.GetPsnReferenceIsAuxFile");
    KDNErrorUtil::ForgetError(hr);
    return FALSE;
  }
  return bIsAuxFile;
}

// For a dialog class "MyDialog" the key is "MyDialog.Label" in the catalog "MyDialog", and the
// display name of the class is the message's single parameter.
CATUnicodeString KDNAttrsDialog::GetFormHeading(const CATUnicodeString&, const CATUnicodeString& usNlsClassName) {
  const CATUnicodeString usKey = m_usDialogClassName + ".Label";
  // BuildMessage takes its parameters through a non-const pointer, hence the copy.
  CATUnicodeString usParameter = usNlsClassName;
  return CATMsgCatalog::BuildMessage(m_usDialogClassName.ConvertToChar(), usKey.ConvertToChar(), &usParameter, 1, "");
}

// Takes the next free row of the current column. Before the main frame exists, or for an empty
// part number, nothing is added and no row is used.
void KDNAttrsDialog::AddPartNumberLine(const CATUnicodeString& usPartNumber) {
  if (usPartNumber == "" || !m_pMainFrame) return;
  // The label's name is its text.
  CATDlgLabel* pLabel = new CATDlgLabel(m_pMainFrame, usPartNumber.ConvertToChar(), 0x100000);
  pLabel->SetGridConstraints(m_iNextGridRow++, m_GridColumn, 1, 1, kAllSides);
}

HRESULT KDNAttrsDialog::AddCallbacks() {
  KDN_DEBUG_SCOPE("KDNAttrsDialog::AddCallbacks");
  // The cast is needed because the callback takes a method of the command base class, while the
  // handlers are members of this class.
  AddCallbackId(AddAnalyseNotificationCB(this, GetDiaOKNotification(),
                                         static_cast<CATCommandMethod>(&KDNAttrsDialog::OkPressed), nullptr));
  AddCallbackId(AddAnalyseNotificationCB(this, GetDiaAPPLYNotification(),
                                         static_cast<CATCommandMethod>(&KDNAttrsDialog::ApplyPressed), nullptr));
  // Cancel button, close button and closing the window share one handler, so leaving the dialog
  // has the same effect whichever way is used.
  for (CATNotification* pNotification :
       {GetDiaCANCELNotification(), GetDiaCLOSENotification(), GetWindCloseNotification()})
    AddCallbackId(AddAnalyseNotificationCB(this, pNotification,
                                           static_cast<CATCommandMethod>(&KDNAttrsDialog::Cancel), nullptr));
  KDN_RETURN_OK;
}

// Takes over the values entered in another dialog, form by form, and only where both dialogs have
// that form. If copying the object form fails, the part form is not touched. The file node plays
// no part in the decision and is only traced.
HRESULT KDNAttrsDialog::CopyFormAttrListContainers(KDNAttrsDialog* pSourceDialog,
                                                   const KDNIPdmNode_var& spIPdmNodeOnFile,
                                                   const KDNIPdmNode_var& spIPdmNodeOnPart) {
  KDN_DEBUG_SCOPE("KDNAttrsDialog::CopyFormAttrListContainers");
  KDN_CHECK_ASSERT(pSourceDialog != NULL);
  KDN_TRACE("file node given:", !!spIPdmNodeOnFile ? "yes" : "no");
  if (m_pFormAttrListCont && pSourceDialog->m_pFormAttrListCont)
    KDN_CHECK_HR(m_pFormAttrListCont->CopyAttributes(*pSourceDialog->m_pFormAttrListCont), "CopyAttributes");
  if (!!spIPdmNodeOnPart) {
    KDN_TRACE("part node given: the part form keeps the part node's values");
  } else if (m_pFormAttrListContPart && pSourceDialog->m_pFormAttrListContPart) {
    KDN_CHECK_HR(m_pFormAttrListContPart->CopyAttributes(*pSourceDialog->m_pFormAttrListContPart),
                 "CopyAttributes");
  }
  KDN_RETURN_OK;
}

// Keeps the pointer as it is, without taking ownership, so the form has to outlive its use through
// GetSavedSchemaFormPtr. The build calls this before it creates any widget.
HRESULT KDNAttrsDialog::SaveSchemaFormPtr(KDNSchemaForm* pSchemaForm) {
  m_pSavedSchemaForm = pSchemaForm;
  KDN_RETURN_OK;
}

// Fails with E_FAIL as long as no form has been saved, and then leaves the caller's pointer
// unchanged.
HRESULT KDNAttrsDialog::GetSavedSchemaFormPtr(KDNSchemaForm** ppSavedSchemaForm) {
  KDN_DEBUG_SCOPE("KDNAttrsDialog::GetSavedSchemaFormPtr");
  KDN_CHECK_ASSERT(ppSavedSchemaForm != NULL);
  if (!m_pSavedSchemaForm) {
    KDN_TRACE("m_pSavedSchemaForm == NULL !");
    return E_FAIL;
  }
  *ppSavedSchemaForm = m_pSavedSchemaForm;
  KDN_RETURN_OK;
}
