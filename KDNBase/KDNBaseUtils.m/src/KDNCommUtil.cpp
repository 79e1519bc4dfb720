// Access to the communication component, created once by its late type.

#include "KDNCommUtil.h"

#include "CATMetaClass.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"

KDNICommunicationServices_var KDNCommUtil::s_spICommunicationServicesOnComm;

HRESULT KDNCommUtil::GetCommComponent(KDNICommunicationServices_var* pspICommunicationServicesOnComm) {
  KDN_DEBUG_SCOPE("KDNCommUtil::GetCommComponent");
  KDN_CHECK_ASSERT(pspICommunicationServicesOnComm != NULL);
  if (!s_spICommunicationServicesOnComm) {
    CATBaseUnknown* pBaseUnknownOnComm = NULL;
    const HRESULT hr = ::CATInstantiateComponent("KDNComm", IID_CATBaseUnknown, (void**)&pBaseUnknownOnComm);
    KDN_CHECK_HR(hr, "::CATInstantiateComponent");
    // The handle keeps the component alive.
    s_spICommunicationServicesOnComm = pBaseUnknownOnComm;
    if (pBaseUnknownOnComm) pBaseUnknownOnComm->Release();
    KDN_CHECK_VAR(s_spICommunicationServicesOnComm);
  }
  *pspICommunicationServicesOnComm = s_spICommunicationServicesOnComm;
  KDN_CHECK_VAR(*pspICommunicationServicesOnComm);
  KDN_RETURN_OK;
}
