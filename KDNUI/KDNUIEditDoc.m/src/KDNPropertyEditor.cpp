// The property editor "KDNPropertyEditor" and its factory.

#include "KDNPropertyEditor.h"

#include "KDNErrorUtil.h"
#include "KDNPropertyEditorFactory.h"

const IID IID_KDNIPropertyEditorFactory = {0x7A3F13BA, 0xE644, 0x4035, {0x8B, 0x49, 0xF0, 0xFB, 0xC8, 0x65, 0x1F, 0xB3}};

CATImplementInterface(KDNIPropertyEditorFactory, CATIGenericFactory);
CATImplementHandler(KDNIPropertyEditorFactory, CATIGenericFactory);
CATImplementClass(KDNPropertyEditor, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(CATIEditProperties, KDNPropertyEditor);
CATImplementClass(KDNPropertyEditorFactory, CodeExtension, CATExtensionAdapter, CATEditorManager);
CATImplementBOA(KDNIPropertyEditorFactory, KDNPropertyEditorFactory);

KDNPropertyEditor::KDNPropertyEditor() : KDNPdmPropertiesEditor("KDNPropertyEditor", false) {}

KDNPropertyEditor::~KDNPropertyEditor() {}

KDNPropertyEditorFactory::KDNPropertyEditorFactory() {}

KDNPropertyEditorFactory::~KDNPropertyEditorFactory() {}

CATBoolean KDNPropertyEditorFactory::IsFactoryOf(const CATUnicodeString& iName) {
  return iName == "KDNPropertyEditor" ? TRUE : FALSE;
}

CATBaseUnknown* KDNPropertyEditorFactory::CreateObject(const CATUnicodeString& iInterfaceName) {
  return KDNPdmPropertiesEditor::NewEditorFor<KDNPropertyEditor>(iInterfaceName);
}

// Properties are only shown: a failure of the frame is left alone.
void KDNPropertyEditor::ReportFailure(HRESULT hr, const char*, const char*, int) { KDNErrorUtil::ForgetError(hr); }
