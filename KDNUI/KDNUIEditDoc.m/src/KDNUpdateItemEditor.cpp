// The property editor "KDNUpdateItemEditor" and its factory.

#include "KDNUpdateItemEditor.h"

#include "CATErrorMacros.h"
#include "KDNCmd.h"
#include "KDNErrorUtil.h"
#include "KDNUpdateItemEditorFactory.h"

const IID IID_KDNIUpdateItemEditorFactory = {0xF9D09170, 0x56D1, 0x4359, {0x88, 0xFD, 0x23, 0x47, 0x81, 0x15, 0xAD, 0x47}};

CATImplementInterface(KDNIUpdateItemEditorFactory, CATIGenericFactory);
CATImplementHandler(KDNIUpdateItemEditorFactory, CATIGenericFactory);
CATImplementClass(KDNUpdateItemEditor, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(CATIEditProperties, KDNUpdateItemEditor);
CATImplementClass(KDNUpdateItemEditorFactory, CodeExtension, CATExtensionAdapter, CATEditorManager);
CATImplementBOA(KDNIUpdateItemEditorFactory, KDNUpdateItemEditorFactory);

KDNUpdateItemEditor::KDNUpdateItemEditor() : KDNPdmPropertiesEditor("KDNUpdateItemEditor", true) {}

KDNUpdateItemEditor::~KDNUpdateItemEditor() {}

KDNUpdateItemEditorFactory::KDNUpdateItemEditorFactory() {}

KDNUpdateItemEditorFactory::~KDNUpdateItemEditorFactory() {}

CATBoolean KDNUpdateItemEditorFactory::IsFactoryOf(const CATUnicodeString& iName) {
  return iName == "KDNUpdateItemEditor" ? TRUE : FALSE;
}

CATBaseUnknown* KDNUpdateItemEditorFactory::CreateObject(const CATUnicodeString& iInterfaceName) {
  return KDNPdmPropertiesEditor::NewEditorFor<KDNUpdateItemEditor>(iInterfaceName);
}

// A failure of the frame reaches the user, traced at the call that failed.
void KDNUpdateItemEditor::ReportFailure(HRESULT hr, const char* iCall, const char* iFile, int iLine) {
  CATTry { KDNErrorUtil::HResultFailedThrow(hr, iCall, iFile, iLine); }
  CATCatch(CATError, pError) {
    KDNCmd::PromptCaughtError(pError, iFile, iLine);
    pError->Release();
    CATError::CATCleanLastError();
  }
  CATEndTry;
}
