// One CAD file of a structure being duplicated.

#include "KDNDupStrucCadFileInfo.h"

#include "KDNDebugUtil.h"
#include "KDNTraceUtil.h"

KDNDupStrucCadFileInfo::KDNDupStrucCadFileInfo(CATBoolean bIncludePart, CATBoolean bIncludeDrawing)
    : m_bIncludePart(bIncludePart), m_bIncludeDrawing(bIncludeDrawing) {
  KDN_DEBUG_SCOPE("KDNDupStrucCadFileInfo::KDNDupStrucCadFileInfo");
  KDN_TRACE("include part: ", KDNTraceUtil::GetBooleanString(m_bIncludePart),
            ", include drawing: ", KDNTraceUtil::GetBooleanString(m_bIncludeDrawing));
}

KDNDupStrucCadFileInfo::KDNDupStrucCadFileInfo(const KDNDupStrucCadFileInfo& iOther) = default;

KDNDupStrucCadFileInfo& KDNDupStrucCadFileInfo::operator=(const KDNDupStrucCadFileInfo& iOther) = default;

KDNDupStrucCadFileInfo::~KDNDupStrucCadFileInfo() = default;

CATIProduct_var KDNDupStrucCadFileInfo::GetPsnNode() const { return m_spIProduct; }

CATIEditor_var KDNDupStrucCadFileInfo::GetDrwDoc() const { return m_spIEditorOnDrwDoc; }

KDNIPdmNode_var KDNDupStrucCadFileInfo::GetPdmNode() const { return m_spIPdmNode; }

CATUnicodeString KDNDupStrucCadFileInfo::GetDrwCreDialogXmlString() const { return m_usDrwCreDialogXmlString; }

CATBoolean KDNDupStrucCadFileInfo::IncludePart() const { return m_bIncludePart; }

CATBoolean KDNDupStrucCadFileInfo::IncludeDrawing() const { return m_bIncludeDrawing; }

void KDNDupStrucCadFileInfo::SetPsnNode(const CATIProduct_var& spIProduct) {
  KDN_DEBUG_SCOPE("KDNDupStrucCadFileInfo::SetPsnNode");
  KDN_TRACE("'", KDNTraceUtil::GetNodeString(m_spIProduct), "' -> '", KDNTraceUtil::GetNodeString(spIProduct), "'");
  m_spIProduct = spIProduct;
}

void KDNDupStrucCadFileInfo::SetDrwDoc(const CATIEditor_var& spIEditorOnDrwDoc) {
  m_spIEditorOnDrwDoc = spIEditorOnDrwDoc;
}

void KDNDupStrucCadFileInfo::SetPdmNode(const KDNIPdmNode_var& spIPdmNode) {
  KDN_DEBUG_SCOPE("KDNDupStrucCadFileInfo::SetPdmNode");
  KDN_TRACE("'", KDNTraceUtil::GetNodeString(m_spIPdmNode), "' -> '", KDNTraceUtil::GetNodeString(spIPdmNode), "'");
  m_spIPdmNode = spIPdmNode;
}

void KDNDupStrucCadFileInfo::SetDrwCreDialogXmlString(const CATUnicodeString& usDrwCreDialogXmlString) {
  m_usDrwCreDialogXmlString = usDrwCreDialogXmlString;
}

int KDNDupStrucCadFileInfo::operator==(const KDNDupStrucCadFileInfo& iOther) const {
  if (!(m_spIProduct == iOther.m_spIProduct)) return 0;
  // Records of related drawings carry no product: without the drawing
  // document every such record would equal every other, and a look-up would
  // find the first drawing's record for all of them.
  if (!m_spIProduct) return (m_spIEditorOnDrwDoc == iOther.m_spIEditorOnDrwDoc) ? 1 : 0;
  return 1;
}

int KDNDupStrucCadFileInfo::operator!=(const KDNDupStrucCadFileInfo& iOther) const { return !(*this == iOther); }

CATUnicodeString KDNDupStrucCadFileInfo::ToString() const {
  return "'" + KDNTraceUtil::GetNodeString(m_spIProduct) + "'/'" + KDNTraceUtil::GetNodeString(m_spIPdmNode) +
         "' -> part:" + KDNTraceUtil::GetBooleanString(m_bIncludePart) +
         ", drawing:" + KDNTraceUtil::GetBooleanString(m_bIncludeDrawing);
}
