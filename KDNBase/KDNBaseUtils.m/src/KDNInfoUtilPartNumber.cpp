// Information about the session's objects: the CATIA part number recorded in
// a PDM node, with the fallbacks of CATIA file classes.

#include "KDNArchiveUtil.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNInfoUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNTraceUtil.h"

HRESULT KDNInfoUtil::GetCatiaPartNumberFromPdm(const KDNIPdmNode_var& spIPdmNode, CATUnicodeString* pusPartNumber,
                                               const unsigned char& bFileNameIfNotFound,
                                               const unsigned char& bReportMissing) {
  KDN_DEBUG_SCOPE("KDNInfoUtil::GetCatiaPartNumberFromPdm");
  KDN_CHECK_VAR(spIPdmNode);
  KDN_CHECK_ASSERT(pusPartNumber != NULL);

  const CATUnicodeString usPartNumberAttr = KDNPdmSessionUtil::GetCatiaPartNumberAttr();
  const CATBoolean bReaderReports = (!bFileNameIfNotFound && bReportMissing) ? TRUE : FALSE;
  HRESULT hr = spIPdmNode->GetKdnInfoAttr(usPartNumberAttr, pusPartNumber, bReaderReports, NULL, TRUE);
  if (SUCCEEDED(hr) && pusPartNumber->GetLengthInChar() > 0) KDN_RETURN_OK;
  // A missing entry is an answer here, not an error of this call.
  KDNErrorUtil::ForgetError(hr);

  if (bFileNameIfNotFound) {
    CATUnicodeString usClass;
    hr = spIPdmNode->GetClassName(&usClass);
    KDN_CHECK_HR(hr, "spIPdmNode->GetClassName");
    unsigned char bIsArchive = FALSE;
    hr = KDNPdmSessionUtil::IsCatiaFileClass(KDN_CATIAFILECLASS_RVQARCHIVE, usClass, &bIsArchive);
    KDN_CHECK_HR(hr, "KDNPdmSessionUtil::IsCatiaFileClass");
    CATUnicodeString usFileName;
    if (bIsArchive) {
      hr = KDNArchiveUtil::GetRootFileName(spIPdmNode, &usFileName);
      KDN_CHECK_HR(hr, "KDNArchiveUtil::GetRootFileName");
    } else {
      hr = GetCatiaFileNameFromPdm(spIPdmNode, &usFileName, TRUE);
      if (FAILED(hr)) {
        KDNErrorUtil::ForgetError(hr);
        KDN_TRACE_LINE("KDNInfoUtil::GetCatiaPartNumberFromPdm -> ", KDNTraceUtil::GetNodeString(spIPdmNode), ": no \"",
                       usPartNumberAttr, "\" and no \"", KDNPdmSessionUtil::GetFileNameAttr(),
                       "\" KDN info attribute");
        KDN_RETURN_FAIL;
      }
    }
    // An empty file name gives an empty part number (the cut of an empty
    // name is the empty name).
    CATUnicodeString usPartNumber;
    hr = KDNFileUtil::GetFileNameWithoutExtension(usFileName, &usPartNumber);
    KDN_CHECK_HR(hr, "KDNFileUtil::GetFileNameWithoutExtension");
    *pusPartNumber = usPartNumber;
    KDN_RETURN_OK;
  }

  if (bReportMissing && KDNDebugUtil::IsTraceOn()) {
    CATUnicodeString usClass;
    const HRESULT hrClass = spIPdmNode->GetClassName(&usClass);
    KDN_CHECK_HR_TRACE(hrClass, "spIPdmNode->GetClassName");
    KDNErrorUtil::ForgetError(hrClass);
    KDN_TRACE_LINE("KDNInfoUtil::GetCatiaPartNumberFromPdm -> '", usClass, "' / '", spIPdmNode->GetPdmKey(),
                   "': no \"", usPartNumberAttr, "\" KDN info attribute !");
  }
  KDN_RETURN_FAIL;
}

HRESULT KDNInfoUtil::GetCatiaPartNumberFromPdm(const KDNIPdmObjNode_var& spIPdmObjNode,
                                               CATUnicodeString* pusPartNumber,
                                               const unsigned char& bFileNameIfNotFound,
                                               const unsigned char& bReportMissing) {
  KDN_DEBUG_SCOPE("KDNInfoUtil::GetCatiaPartNumberFromPdm");
  const KDNIPdmNode_var spIPdmNode = spIPdmObjNode;
  KDN_CHECK_VAR(spIPdmNode);
  const HRESULT hr = GetCatiaPartNumberFromPdm(spIPdmNode, pusPartNumber, bFileNameIfNotFound, bReportMissing);
  KDN_CHECK_HR(hr, "KDNInfoUtil::GetCatiaPartNumberFromPdm");
  KDN_RETURN_OK;
}
