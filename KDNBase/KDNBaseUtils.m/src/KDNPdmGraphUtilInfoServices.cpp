// The readers of relation and file information the graph queries use: the
// CATIA part number of an object, the instance names of a relation and the
// downloaded flag of a file object, taken from KDNInfoUtil.

#include "CATListOfCATUnicodeString.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNInfoUtil.h"
#include "KDNPdmGraphUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNStringUtil.h"
#include "KDNTraceUtil.h"

namespace {

// The graph's part-number question leaves the output alone unless a part
// number is found.
HRESULT DefaultGetCatiaPartNumber(const KDNIPdmNode_var& spIPdmNode, CATUnicodeString* pusPartNumber,
                                  unsigned char bReportMissing) {
  KDN_DEBUG_SCOPE("KDNPdmGraphUtil::GetCatiaPartNumber");
  KDN_CHECK_ASSERT(pusPartNumber != NULL);
  CATUnicodeString usPartNumber;
  const HRESULT hr = KDNInfoUtil::GetCatiaPartNumberFromPdm(spIPdmNode, &usPartNumber, FALSE, bReportMissing);
  if (FAILED(hr)) return hr;
  *pusPartNumber = usPartNumber;
  KDN_RETURN_OK;
}

HRESULT DefaultGetDownloadedAttribute(const KDNIPdmObjNode_var& spIPdmObjNode, CATBoolean* pbDownloaded) {
  return KDNInfoUtil::GetDownloadedAttribute(spIPdmObjNode, pbDownloaded);
}

const KDNPdmGraphUtil::InfoServices s_DefaultInfoServices = {
    DefaultGetCatiaPartNumber, &KDNInfoUtil::GetCatiaInstanceNameFromPdm, &KDNInfoUtil::GetCatiaInstanceNameListFromPdm,
    &KDNInfoUtil::CatiaInstanceNameIsUsedInRelation, DefaultGetDownloadedAttribute};

const KDNPdmGraphUtil::InfoServices* s_pInfoServices = &s_DefaultInfoServices;

}  // namespace

void KDNPdmGraphUtil::SetInfoServices(const InfoServices* pServices) {
  s_pInfoServices = pServices ? pServices : &s_DefaultInfoServices;
}

const KDNPdmGraphUtil::InfoServices& KDNPdmGraphUtil::GetInfoServices() { return *s_pInfoServices; }
