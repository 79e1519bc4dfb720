// The product node data: a data extension of every CATIA product object,
// created by the object modeler the first time KDNIPsnNode is asked of it.
//
// Two caches live on the node:
// - the special behaviour (NeedsSpecialBehavior): recomputed when the CATIA
//   part number changes and after InvalidateCacheInformation;
// - the node type and file name (GetPsnNodeType): kept under the id of the
//   operation context that was active when they were read, so that a new
//   context makes them stale on every node at once; ResetCachedTypeAndFilename
//   and SetCatiaPartNumber drop them.

#include "KDNEPsnNodeOnASMPRODUCT.h"

#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNHashTableUtil.h"
#include "KDNSchemaUtil.h"

CATImplementClass(KDNEPsnNodeOnASMPRODUCT, DataExtension, CATBaseUnknown, ASMPRODUCT);
CATImplementBOA(KDNIPsnNode, KDNEPsnNodeOnASMPRODUCT);

namespace {

// Made once and shared by every node (a node is made for each product).
const CATUnicodeString& MultishapeAttrPrefix() {
  static const CATUnicodeString usPrefix("Multishape_");
  return usPrefix;
}

}  // namespace

KDNEPsnNodeOnASMPRODUCT::KDNEPsnNodeOnASMPRODUCT()
    : m_ChildInstanceCustomSyncInfoHt(KDNHashTableCustomSyncInfoValue::Hash, KDNHashTableCustomSyncInfoValue::Compare,
                                      100),
      m_SyncInfoAttributesHt(KDNHashTableStringValue::Hash, KDNHashTableStringValue::Compare, 10),
      m_usMultishapeAttrPrefix(MultishapeAttrPrefix()),
      m_LoadedSurplusInstanceNamesHt(KDNHashTableStringValue::Hash, KDNHashTableStringValue::Compare, 10) {
  KDN_DEBUG_SCOPE("KDNEPsnNodeOnASMPRODUCT::KDNEPsnNodeOnASMPRODUCT");
  // Read once per node, when CATIA creates it (the setting's name made once).
  static const CATUnicodeString usLogSetting("LogPdmUpdFileInfoInPerfLog");
  CATUnicodeString usValue;
  if (KDNSchemaUtil::SettingExists(usLogSetting, &usValue, 1) && usValue == "true")
    m_bLogPdmUpdFileInfoInPerfLog = TRUE;
}

KDNEPsnNodeOnASMPRODUCT::~KDNEPsnNodeOnASMPRODUCT() {
  KDN_DEBUG_SCOPE("KDNEPsnNodeOnASMPRODUCT::~KDNEPsnNodeOnASMPRODUCT");
  // The tables own their values; a failure of one clean-up does not stop the
  // others.
  KDN_CHECK_HR_TRACE(KDNHashTableUtil::RemoveAll(&m_ChildInstanceCustomSyncInfoHt, 1),
                     "KDNHashTableUtil::RemoveAll(&m_ChildInstanceCustomSyncInfoHt)");
  KDN_CHECK_HR_TRACE(KDNHashTableUtil::RemoveAll(&m_SyncInfoAttributesHt, 1),
                     "KDNHashTableUtil::RemoveAll(&m_SyncInfoAttributesHt)");
  KDN_CHECK_HR_TRACE(KDNHashTableUtil::RemoveAll(&m_LoadedSurplusInstanceNamesHt, 1),
                     "KDNHashTableUtil::RemoveAll(&m_LoadedSurplusInstanceNamesHt)");
}
