// Process-wide state of the session.

#include "KDNGlobVarsUtil.h"

#include "CATMetaClass.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNIPdmNodeCont.h"

HRESULT KDNGlobVarsUtil::GetGlobalPdmNodeContainer(KDNIPdmNodeCont_var* pspIPdmNodeCont)
{
  KDN_DEBUG_SCOPE("KDNGlobVarsUtil::GetGlobalPdmNodeContainer");
  KDN_CHECK_ASSERT(pspIPdmNodeCont != NULL);

  // Batch mode: one container for the whole process, made on first use.
  static KDNIPdmNodeCont_var s_spIPdmNodeContForBatch;
  if (!s_spIPdmNodeContForBatch) {
    KDNIPdmNodeCont* pIPdmNodeCont = nullptr;
    HRESULT hr = ::CATInstantiateComponent("KDNPdmNodeCont", IID_KDNIPdmNodeCont,
                                           reinterpret_cast<void**>(&pIPdmNodeCont));
    KDN_CHECK_HR(hr, "::CATInstantiateComponent");
    KDN_CHECK_ASSERT(pIPdmNodeCont != NULL);
    s_spIPdmNodeContForBatch = pIPdmNodeCont;
    pIPdmNodeCont->Release();
    KDN_CHECK_VAR(s_spIPdmNodeContForBatch);
  }
  *pspIPdmNodeCont = s_spIPdmNodeContForBatch;
  KDN_RETURN_OK;
}
