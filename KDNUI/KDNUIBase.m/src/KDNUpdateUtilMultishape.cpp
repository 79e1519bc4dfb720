// Update utilities: the multishape requests.

#include "KDNCommUtil.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNICommunicationServices.h"
#include "KDNUpdateUtil.h"

HRESULT KDNUpdateUtil::MultishapeServerRequest(const CATUnicodeString& usRequestAction,
                                               const CATUnicodeString& usRequestContent,
                                               CATIDOMDocument_var* pspIDOMDocumentOnResponse,
                                               unsigned char bSuppressMessages) {
  KDN_DEBUG_SCOPE("KDNUpdateUtil::MultishapeServerRequest");
  KDN_CHECK_ASSERT(usRequestAction.GetLengthInChar() > 0);
  KDN_CHECK_ASSERT(usRequestContent.GetLengthInChar() > 0);
  KDN_CHECK_ASSERT(pspIDOMDocumentOnResponse != NULL);
  KDNICommunicationServices_var spICommunicationServicesOnComm;
  KDN_CHECK_HR(KDNCommUtil::GetCommComponent(&spICommunicationServicesOnComm), "KDNCommUtil::GetCommComponent");
  KDN_CHECK_VAR(spICommunicationServicesOnComm);
  KDN_CHECK_HR(spICommunicationServicesOnComm->ProcessMultishape(
                   usRequestAction, usRequestContent, pspIDOMDocumentOnResponse, bSuppressMessages ? TRUE : FALSE),
               "spICommunicationServicesOnComm->ProcessMultishape");
  KDN_CHECK_VAR(*pspIDOMDocumentOnResponse);
  KDN_RETURN_OK;
}
