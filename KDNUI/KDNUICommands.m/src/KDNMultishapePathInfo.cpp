// The multishape path record.

#include "KDNMultishapePathInfo.h"

#include <utility>

#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNILinkToKdn.h"
#include "KDNInfoUtil.h"
#include "KDNIPsnNode.h"
#include "KDNPsnTreeUtil.h"
#include "KDNTraceUtil.h"

// Holds one element of the path: the original node with its names and PDM nodes, the new names and
// node, and the mark that it has just been replaced. SetOriginalNodeInfo fills the first part and
// SetNewNodeInfo the second, while GetExMapFilePath, ToInfoNode and ToString read from both.
// Moving a record hands over its strings with std::move but copies the interface handles, so the
// source keeps its references until it is destroyed or assigned again. A new member has to be
// added to both move operations, or it is lost when a record moves.
KDNMultishapePathInfo::KDNMultishapePathInfo(KDNMultishapePathInfo&& iOther) noexcept
    : m_usOrigPartNumber(std::move(iOther.m_usOrigPartNumber)),
      m_usOrigFileName(std::move(iOther.m_usOrigFileName)),
      m_usOrigFileNameForReplace(std::move(iOther.m_usOrigFileNameForReplace)),
      m_spIProductOnOrigNode(iOther.m_spIProductOnOrigNode),
      m_spOrigPdmPartRel(iOther.m_spOrigPdmPartRel),
      m_spOrigPartPdmObj(iOther.m_spOrigPartPdmObj),
      m_spOrigCadPdmObj(iOther.m_spOrigCadPdmObj),
      m_usNewPartNumber(std::move(iOther.m_usNewPartNumber)),
      m_usNewFileName(std::move(iOther.m_usNewFileName)),
      m_spIProductOnNewNode(iOther.m_spIProductOnNewNode),
      m_usInstanceName(std::move(iOther.m_usInstanceName)),
      m_bHasJustBeenReplaced(iOther.m_bHasJustBeenReplaced) {}

KDNMultishapePathInfo& KDNMultishapePathInfo::operator=(KDNMultishapePathInfo&& iOther) noexcept {
  // Moving a string onto itself could empty it, so self-assignment leaves the record alone.
  if (this == &iOther) return *this;
  m_usOrigPartNumber = std::move(iOther.m_usOrigPartNumber);
  m_usOrigFileName = std::move(iOther.m_usOrigFileName);
  m_usOrigFileNameForReplace = std::move(iOther.m_usOrigFileNameForReplace);
  m_spIProductOnOrigNode = iOther.m_spIProductOnOrigNode;
  m_spOrigPdmPartRel = iOther.m_spOrigPdmPartRel;
  m_spOrigPartPdmObj = iOther.m_spOrigPartPdmObj;
  m_spOrigCadPdmObj = iOther.m_spOrigCadPdmObj;
  m_usNewPartNumber = std::move(iOther.m_usNewPartNumber);
  m_usNewFileName = std::move(iOther.m_usNewFileName);
  m_spIProductOnNewNode = iOther.m_spIProductOnNewNode;
  m_usInstanceName = std::move(iOther.m_usInstanceName);
  m_bHasJustBeenReplaced = iOther.m_bHasJustBeenReplaced;
  return *this;
}

HRESULT KDNMultishapePathInfo::SetOriginalNodeInfo(const CATIProduct_var& spIProductOnOrigNode) {
  KDN_DEBUG_SCOPE("KDNMultishapePathInfo::SetOriginalNodeInfo");
  KDN_CHECK_VAR(spIProductOnOrigNode);
  m_spIProductOnOrigNode = spIProductOnOrigNode;
  // E_FAIL is taken as "this is an instance", and only then is there an instance name to read. For
  // a reference the member keeps its earlier value. An unreadable name is traced and does not stop
  // the method.
  if (spIProductOnOrigNode->IsReference() == E_FAIL) {
    CATUnicodeString usInstanceName;
    if (SUCCEEDED(spIProductOnOrigNode->GetPrdInstanceName(usInstanceName)))
      m_usInstanceName = usInstanceName;
    else
      KDN_TRACE("the instance name of the original node cannot be read");
  }
  CATIProduct_var spIProductOnReference;
  // The names are read from the reference, while the instance name above and the PDM nodes below
  // come from the original node itself.
  KDN_CHECK_HR(KDNPsnTreeUtil::GetReferencePsnNode(spIProductOnOrigNode, &spIProductOnReference, TRUE, FALSE, FALSE),
               "KDNPsnTreeUtil::GetReferencePsnNode");
  KDN_CHECK_VAR(spIProductOnReference);
  const KDNIPsnNode_var spIPsnNodeOnReference(spIProductOnReference);
  KDN_CHECK_VAR(spIPsnNodeOnReference);
  KDN_CHECK_HR(KDNPsnTreeUtil::GetMultishapeCatiaPartNumber(spIPsnNodeOnReference, &m_usOrigPartNumber, nullptr),
               "KDNPsnTreeUtil::GetMultishapeCatiaPartNumber");
  KDN_CHECK_HR(KDNPsnTreeUtil::GetMultishapeCatiaFileName(spIPsnNodeOnReference, &m_usOrigFileName),
               "KDNPsnTreeUtil::GetMultishapeCatiaFileName");
  // This second file name is the one GetExMapFilePath uses to find the original document; the
  // multishape file name above goes into the information node and the trace text.
  KDN_CHECK_HR(KDNFileUtil::GetFileName(spIProductOnReference, &m_usOrigFileNameForReplace),
               "KDNFileUtil::GetFileName");
  const KDNILinkToKdn_var spILinkToKdn(spIProductOnOrigNode);
  KDN_CHECK_VAR(spILinkToKdn);
  CATBoolean bExist = FALSE;
  // Clearing the handles keeps a record that is filled again from showing the PDM nodes of its
  // earlier element. They may still be null after a successful return, because bExist is not
  // turned into an error; GetRequestXmlTag checks the ones it needs.
  m_spOrigPdmPartRel = NULL_var;
  m_spOrigPartPdmObj = NULL_var;
  m_spOrigCadPdmObj = NULL_var;
  KDN_CHECK_HR(
      spILinkToKdn->CorrespondingPdmNodesExist(&bExist, &m_spOrigPdmPartRel, &m_spOrigPartPdmObj, &m_spOrigCadPdmObj),
      "spILinkToKdn->CorrespondingPdmNodesExist");
  KDN_RETURN_OK;
}

HRESULT KDNMultishapePathInfo::SetNewNodeInfo(const CATUnicodeString& usNewPartNumber,
                                              const CATUnicodeString& usNewFileName,
                                              const CATIProduct_var& spIProductOnNewNode) {
  KDN_DEBUG_SCOPE("KDNMultishapePathInfo::SetNewNodeInfo");
  // Both names are checked before the first member changes. The node is stored without a check,
  // and ReplacePathToRoot tests it when it is needed.
  KDN_CHECK_ASSERT(usNewPartNumber.GetLengthInChar() > 0);
  KDN_CHECK_ASSERT(usNewFileName.GetLengthInChar() > 0);
  m_usNewPartNumber = usNewPartNumber;
  m_usNewFileName = usNewFileName;
  m_spIProductOnNewNode = spIProductOnNewNode;
  KDN_RETURN_OK;
}

// Builds the path from a file name alone. With TRUE the result depends on SetNewNodeInfo, as the
// new name is empty before that call.
HRESULT KDNMultishapePathInfo::GetExMapFilePath(unsigned char bUseNewName, CATUnicodeString* pusExMapFilePath) const {
  KDN_DEBUG_SCOPE("KDNMultishapePathInfo::GetExMapFilePath");
  KDN_CHECK_ASSERT(pusExMapFilePath != NULL);
  KDN_CHECK_HR(
      KDNFileUtil::CreateExMapFilePath(bUseNewName ? m_usNewFileName : m_usOrigFileNameForReplace, pusExMapFilePath),
      "KDNFileUtil::CreateExMapFilePath");
  KDN_RETURN_OK;
}

HRESULT KDNMultishapePathInfo::ToInfoNode(KDNIInfoNode_var* pspIInfoNode) const {
  KDN_DEBUG_SCOPE("KDNMultishapePathInfo::ToInfoNode");
  KDN_CHECK_ASSERT(pspIInfoNode != NULL);
  KDNIInfoNode_var spIInfoNode;
  // The result code is dropped on purpose, since the null check on the next line decides whether a
  // node was created.
  KDNErrorUtil::ForgetError(KDNInfoUtil::CreateInfoNode("IN", &spIInfoNode));
  KDN_CHECK_VAR(spIInfoNode);
  // The table holds references to the members, so no string is copied. Empty values are written
  // too: without a new document, "MP" and "MF" are present but empty.
  const struct {
    const char* pcName;
    const CATUnicodeString& usValue;
  } Attributes[] = {{"IN", m_usInstanceName},
                    {"OP", m_usOrigPartNumber},
                    {"MP", m_usNewPartNumber},
                    {"OF", m_usOrigFileName},
                    {"MF", m_usNewFileName}};
  for (const auto& Attribute : Attributes)
    KDN_CHECK_HR(spIInfoNode->SetAttr(Attribute.pcName, Attribute.usValue, TRUE), "spIInfoNode->SetAttr");
  if (!!m_spIProductOnOrigNode) {
    CATUnicodeString usTrafoMatrix;
    // The position is optional. If it cannot be read, the node goes out without "TM"; a failure to
    // write a matrix that was read is an error.
    const HRESULT hr = KDNPsnTreeUtil::GetTrafoMatrixStringFromPsnNode(m_spIProductOnOrigNode, &usTrafoMatrix);
    if (SUCCEEDED(hr)) {
      KDN_CHECK_HR(spIInfoNode->SetAttr("TM", usTrafoMatrix, TRUE), "spIInfoNode->SetAttr");
    } else {
      KDNErrorUtil::ForgetError(hr);
      KDN_TRACE("no position of the original node: no \"TM\"");
    }
  }
  *pspIInfoNode = spIInfoNode;
  KDN_RETURN_OK;
}

// For the trace only. Instance "A.1", original "P1" and new "P2" give 'A.1' /
// original:'P1'/'P1.CATPart' -> new:'P2'/'P2.CATPart', followed by the PDM nodes. The instance and
// the new part are left out while their names are empty.
CATUnicodeString KDNMultishapePathInfo::ToString() const {
  CATUnicodeString usText;
  if (m_usInstanceName.GetLengthInChar() > 0) usText += "'" + m_usInstanceName + "' / ";
  usText += "original:'" + m_usOrigPartNumber + "'/'" + m_usOrigFileName + "'";
  if (m_usNewPartNumber.GetLengthInChar() > 0)
    usText += " -> new:'" + m_usNewPartNumber + "'/'" + m_usNewFileName + "'";
  usText += ", original PDM nodes:'" + KDNTraceUtil::GetNodeString(m_spOrigPdmPartRel) + "'/'" +
            KDNTraceUtil::GetNodeString(m_spOrigPartPdmObj) + "'/'" + KDNTraceUtil::GetNodeString(m_spOrigCadPdmObj) +
            "'";
  return usText;
}
