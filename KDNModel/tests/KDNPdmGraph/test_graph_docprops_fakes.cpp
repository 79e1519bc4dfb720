// The session object of the file-attribute, document-property, clash,
// context-action and decoration tests (see KDNGraphDocPropsFixture.h).

#include "KDNGraphDocPropsFixture.h"

CATImplementClass(KDNDpFakeGlobal, Implementation, KDNGVFakeGlobal, CATNull);

HRESULT KDNDpFakeGlobal::AddUpdatedPdmNodeInfo(const KDNIPdmNode_var& spIPdmNode) {
  if (m_Fail.count("AddUpdatedPdmNodeInfo")) return E_FAIL;
  m_InfoList.push_back("U:" + spIPdmNode->GetPdmKey().ConvertToStdString());
  return S_OK;
}
