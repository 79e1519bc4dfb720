// The product's link to PDM: a data extension of every CATIA product object,
// created by the object modeler the first time KDNILinkToKdn is asked of it.
// This source: construction, the part number for link and the PDM part.

#include "KDNELinkToKdnOnASMPRODUCT.h"

#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPsnNode.h"
#include "KDNLoadManager.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPsnTreeUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNSyncWalkAnswers.h"
#include "KDNSyncWalkSwitches.h"

// Keeps, for one product, the part number by which it is looked up in PDM, and finds the PDM part
// with it. GetCatiaPartNumberForLink takes the number from the product itself, then from what the
// extension remembers, then from a document it may load, and last from the file name.
// SetCatiaPartNumberForLink records a given number and writes it to the product. Both share the
// remembered strings and m_iSetAtLoadDiffers, which has to go back to -1 whenever one of the two
// strings it compares changes. GetCorrespondingPartPdmObjNode asks for the number first, without
// loading, and passes it to g_KDNLoadManager.
CATImplementClass(KDNELinkToKdnOnASMPRODUCT, DataExtension, CATBaseUnknown, ASMPRODUCT);
// With BOA the extension object itself serves as the interface object, with no TIE object in
// between, so the class has to derive from KDNILinkToKdn.
CATImplementBOA(KDNILinkToKdn, KDNELinkToKdnOnASMPRODUCT);

KDNELinkToKdnOnASMPRODUCT::KDNELinkToKdnOnASMPRODUCT() : m_bLogPdmUpdFileInfoInPerfLog(FALSE) {
  KDN_DEBUG_SCOPE("KDNELinkToKdnOnASMPRODUCT::KDNELinkToKdnOnASMPRODUCT");
  // The setting's name is made once, not for every product.
  static const CATUnicodeString usLogSetting("LogPdmUpdFileInfoInPerfLog");
  CATUnicodeString usValue;
  // Read once per extension object: a setting changed later does not reach products that already
  // have their extension. Only the exact text "true" switches the flag on.
  if (KDNSchemaUtil::SettingExists(usLogSetting, &usValue) && usValue == "true")
    m_bLogPdmUpdFileInfoInPerfLog = TRUE;
}

KDNELinkToKdnOnASMPRODUCT::~KDNELinkToKdnOnASMPRODUCT() = default;

HRESULT KDNELinkToKdnOnASMPRODUCT::GetCatiaPartNumberForLink(CATUnicodeString* pusCatiaPartNumber,
                                                             CATBoolean bLoadDocument, CATBoolean* pbChanged) {
  KDN_DEBUG_SCOPE("KDNELinkToKdnOnASMPRODUCT::GetCatiaPartNumberForLink");
  KDN_CHECK_ASSERT(pusCatiaPartNumber != NULL);
  if (pbChanged) *pbChanged = FALSE;
  *pusCatiaPartNumber = CATUnicodeString();

  CATIProduct_var spIProductOnThis(GetImpl());
  KDN_CHECK_VAR(spIProductOnThis);
  // The part number of the reference when it is loaded (nothing is loaded
  // for it here), else the product's own.
  CATIProduct_var spIProductOnReference;
  // The first FALSE keeps the reference from being loaded; the call further down passes TRUE in
  // the same place when loading is allowed.
  HRESULT hr = KDNPsnTreeUtil::GetReferencePsnNode(spIProductOnThis, &spIProductOnReference, FALSE, FALSE, FALSE);
  CATUnicodeString usPartNumber;
  if (SUCCEEDED(hr)) {
    KDN_CHECK_VAR(spIProductOnReference);
    usPartNumber = spIProductOnReference->GetPartNumber();
  } else {
    KDNErrorUtil::ForgetError(hr);
    usPartNumber = spIProductOnThis->GetPartNumber();
  }

  if (!usPartNumber.IsNull()) {
    // The first number seen is only remembered and does not count as a change, since there is
    // nothing yet to compare it with.
    if (m_usCatiaPartNumberFromPsn.IsNull()) {
      m_usCatiaPartNumberFromPsn = usPartNumber;
      m_iSetAtLoadDiffers = -1;
    } else if (m_usCatiaPartNumberFromPsn != usPartNumber) {
      KDN_TRACE_LINE("KDNELinkToKdnOnASMPRODUCT::GetCatiaPartNumberForLink -> part number (PSN) has changed from [",
                     m_usCatiaPartNumberFromPsn, "] to [", usPartNumber, "]");
      m_usCatiaPartNumberFromPsn = usPartNumber;
      m_iSetAtLoadDiffers = -1;
      if (pbChanged) *pbChanged = TRUE;
    }
    // Three states: -1 not worked out, 0 no difference, 1 different. With "A-100" set at load and
    // "A-200" in the product it becomes 1, and later calls report the change again without
    // comparing the strings. An empty number set at load gives 0.
    if (m_iSetAtLoadDiffers < 0)
      m_iSetAtLoadDiffers =
          !m_usCatiaPartNumberSetAtLoad.IsNull() && m_usCatiaPartNumberSetAtLoad != m_usCatiaPartNumberFromPsn ? 1 : 0;
    if (m_iSetAtLoadDiffers) {
      CATBoolean bIndependentNameChange = FALSE;
      if (KDNSyncWalkSwitches::IndependentNativeFileName()) {
        // The check reads m_usCatiaPartNumberFromPsn and m_usCatiaPartNumberSetAtLoad, so it can
        // run only after both are up to date. If it fails, the difference is treated as an
        // ordinary part number change.
        hr = CheckForIndependentNativeFileNameChange(&bIndependentNameChange);
        if (FAILED(hr)) {
          KDN_CHECK_HR_TRACE(hr, "CheckForIndependentNativeFileNameChange");
          bIndependentNameChange = FALSE;
        }
      }
      if (bIndependentNameChange) {
        // The file name does not follow the part number: no change.
        m_usCatiaPartNumberFromFileName = "";
        *pusCatiaPartNumber = m_usCatiaPartNumberFromPsn;
        KDN_RETURN_OK;
      }
      // The line goes to the performance log when the schema asks for it.
      const int bWrite = m_bLogPdmUpdFileInfoInPerfLog ? KDNDebugUtil::IsErrorTraceOn() : KDNDebugUtil::IsTraceOn();
      if (bWrite)
        KDNDebugUtil::WriteLine(kdnDebugScope.GetContextCharPtr(), ":", kdnDebugScope.GetLineNumber(), " -> ",
                                "part number (PDM):[", m_usCatiaPartNumberSetAtLoad, "], part number (PSN):[",
                                m_usCatiaPartNumberFromPsn, "] -> changed");
      if (pbChanged) *pbChanged = TRUE;
    }
    *pusCatiaPartNumber = m_usCatiaPartNumberFromPsn;
  } else {
    // The document is not loaded (visualisation mode): what was remembered.
    if (!m_usCatiaPartNumberFromPsn.IsNull()) {
      // The number last seen in the product wins over the one set at load. A difference between
      // them is only traced here; pbChanged stays FALSE.
      if (m_usCatiaPartNumberSetAtLoad != "" && m_usCatiaPartNumberSetAtLoad != m_usCatiaPartNumberFromPsn)
        KDN_TRACE_LINE("KDNELinkToKdnOnASMPRODUCT::GetCatiaPartNumberForLink -> part number (PDM):[",
                       m_usCatiaPartNumberSetAtLoad, "], part number (PSN):[", m_usCatiaPartNumberFromPsn,
                       "] -> visu mode");
      *pusCatiaPartNumber = m_usCatiaPartNumberFromPsn;
    } else if (m_usCatiaPartNumberSetAtLoad != "") {
      *pusCatiaPartNumber = m_usCatiaPartNumberSetAtLoad;
    } else if (bLoadDocument) {
      // Reached only when nothing is remembered and the caller allows loading. The number found is
      // handed out but not stored in a member.
      KDN_TRACE_LINE("KDNELinkToKdnOnASMPRODUCT::GetCatiaPartNumberForLink -> loading the CATIA document");
      CATIProduct_var spIProductOnLoadedReference;
      hr = KDNPsnTreeUtil::GetReferencePsnNode(spIProductOnThis, &spIProductOnLoadedReference, TRUE, FALSE, FALSE);
      if (SUCCEEDED(hr) && !!spIProductOnLoadedReference)
        *pusCatiaPartNumber = spIProductOnLoadedReference->GetPartNumber();
      else
        KDNErrorUtil::ForgetError(hr);
    }
  }

  // Last resort: the file name without its extension, so "Bracket.CATPart" gives "Bracket". It is
  // kept in its own member and never in m_usCatiaPartNumberFromPsn, so a real part number that
  // turns up later takes precedence and is not reported as a change from the file name.
  if (pusCatiaPartNumber->IsNull()) {
    if (!m_usCatiaPartNumberFromFileName.IsNull()) {
      *pusCatiaPartNumber = m_usCatiaPartNumberFromFileName;
    } else {
      KDNIPsnNode_var spIPsnNodeOnThis(GetImpl());
      KDN_CHECK_VAR(spIPsnNodeOnThis);
      CATUnicodeString usNodeType, usFileName;
      hr = spIPsnNodeOnThis->GetPsnNodeType(&usNodeType, &usFileName, NULL, NULL);
      KDN_CHECK_HR(hr, "spIPsnNodeOnThis->GetPsnNodeType");
      if (usFileName == "") {
        KDN_TRACE_LINE("KDNELinkToKdnOnASMPRODUCT::GetCatiaPartNumberForLink -> usFileName == \"\" !");
        KDN_RETURN_FAIL;
      }
      CATUnicodeString usName;
      hr = KDNFileUtil::GetFileNameWithoutExtension(usFileName, &usName);
      KDN_CHECK_HR(hr, "KDNFileUtil::GetFileNameWithoutExtension");
      m_usCatiaPartNumberFromFileName = usName;
      *pusCatiaPartNumber = usName;
    }
  }
  KDN_RETURN_OK;
}

HRESULT KDNELinkToKdnOnASMPRODUCT::SetCatiaPartNumberForLink(const CATUnicodeString& usCatiaPartNumber) {
  KDN_DEBUG_SCOPE("KDNELinkToKdnOnASMPRODUCT::SetCatiaPartNumberForLink");
  KDN_CHECK_ASSERT(usCatiaPartNumber != "");
  // What the walk kept may have read the part number this changes; so may
  // the look-ups the run keeps (the file half of the corresponding nodes).
  KDNSyncWalkAnswers::ForgetAll();
  // The old value is compared here, before the next statement overwrites it. Setting the same
  // number again therefore does not count as a change of the PDM graph.
  if (g_KDNLoadManager.KeepsLookUps() && m_usCatiaPartNumberSetAtLoad != usCatiaPartNumber)
    KDNLoadManager::NotePdmGraphChange();
  m_usCatiaPartNumberSetAtLoad = usCatiaPartNumber;
  m_iSetAtLoadDiffers = -1;
  CATIProduct_var spIProductOnThis(GetImpl());
  KDN_CHECK_VAR(spIProductOnThis);
  const CATUnicodeString usCurrentPartNumber = spIProductOnThis->GetPartNumber();
  // The product already carries the number, so nothing is written to it. The record of the number
  // set at load has been renewed by then in either case.
  if (usCurrentPartNumber == usCatiaPartNumber) KDN_RETURN_OK;

  KDN_TRACE_LINE("KDNELinkToKdnOnASMPRODUCT::SetCatiaPartNumberForLink -> ", "current PSN part number:[",
                 usCurrentPartNumber, "], new part number:[", usCatiaPartNumber, "]");
  KDNIPsnNode_var spIPsnNodeOnThis(GetImpl());
  KDN_CHECK_VAR(spIPsnNodeOnThis);
  // m_usCatiaPartNumberFromPsn is not touched here. The next GetCatiaPartNumberForLink compares it
  // with the number it reads from the product and takes over the new one.
  const HRESULT hr = spIPsnNodeOnThis->SetCatiaPartNumber(usCatiaPartNumber, FALSE);
  KDN_CHECK_HR_TRACE(hr, "spIPsnNodeOnThis->SetCatiaPartNumber");
  m_usCatiaPartNumberFromFileName = usCatiaPartNumber;
  KDN_RETURN_OK;
}

HRESULT KDNELinkToKdnOnASMPRODUCT::GetCorrespondingPartPdmObjNode(const CATIProduct_var& spIProductOnReference,
                                                                  KDNIPdmObjNode_var* pspIPdmObjNodeOnPart,
                                                                  CATBoolean bAbsenceIsNoError) {
  KDN_DEBUG_SCOPE("KDNELinkToKdnOnASMPRODUCT::GetCorrespondingPartPdmObjNode");
  KDN_CHECK_VAR(spIProductOnReference);
  KDN_CHECK_ASSERT(pspIPdmObjNodeOnPart != NULL);
  CATUnicodeString usPartNumber;
  HRESULT hr = GetCatiaPartNumberForLink(&usPartNumber, FALSE, NULL);
  // An empty number is treated like a failure, because there would be nothing to look up.
  if (FAILED(hr) || usPartNumber == "") {
    KDNErrorUtil::ForgetError(hr);
    KDN_TRACE("no part number for link -> no PDM part");
    KDN_RETURN_FAIL;
  }
  KDNIPdmNode_var spIPdmNodeOnPart;
  // Absence still comes back as a failure code, with the output set to null. What the flag spares
  // is the look-up itself when no link is registered for the number.
  if (bAbsenceIsNoError && !g_KDNLoadManager.HasPdmPartLinkForPartNumber(usPartNumber)) {
    *pspIPdmObjNodeOnPart = NULL_var;
    KDN_RETURN_FAIL;
  }
  hr = g_KDNLoadManager.GetPdmPartForPartNumber(usPartNumber, &spIPdmNodeOnPart);
  *pspIPdmObjNodeOnPart = spIPdmNodeOnPart;
  // The result of the look-up goes back unchanged. The output handle is converted to another
  // interface and can be null even on success, so a caller has to test it too.
  return hr;
}
