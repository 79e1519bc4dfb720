#ifndef KDNSyncWalkSwitches_H
#define KDNSyncWalkSwitches_H
// The session's switches and the schema's settings that the grouping walk,
// the synchronise-part states and the product's answers ask for every
// product: read once per walk (KDNSyncWalkAnswers::SessionSwitch), and each
// time they are asked outside a walk.

#include "KDNPdmSessionUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNSyncWalkAnswers.h"

namespace KDNSyncWalkSwitches {

// bTraceMissing: a missing setting is traced.
inline unsigned char SchemaSettingIsTrue(const char* pcName, unsigned char bTraceMissing = 0) {
  CATUnicodeString usValue;
  return KDNSchemaUtil::SettingExists(pcName, &usValue, bTraceMissing) && usValue == "true" ? 1 : 0;
}

inline unsigned char Use2DCatProduct() {
  return KDNSyncWalkAnswers::SessionSwitch(KDNSyncWalkAnswers::kUse2DCatProductSwitch, []() -> unsigned char {
    return KDNPdmSessionUtil::Use2DCatProduct() ? 1 : 0;
  });
}

inline unsigned char AllowBomInNonBomStructure() {
  return KDNSyncWalkAnswers::SessionSwitch(KDNSyncWalkAnswers::kAllowBomInNonBomSwitch, []() -> unsigned char {
    return KDNPdmSessionUtil::AllowBomInNonBomStructure() ? 1 : 0;
  });
}

inline unsigned char UseNonBom3DCadDocs() {
  return KDNSyncWalkAnswers::SessionSwitch(KDNSyncWalkAnswers::kUseNonBom3DCadDocsSwitch, []() -> unsigned char {
    return KDNPdmSessionUtil::UseNonBom3DCadDocs() ? 1 : 0;
  });
}

inline unsigned char ShowCadStrcExpResChildDocGenInfo() {
  return KDNSyncWalkAnswers::SessionSwitch(KDNSyncWalkAnswers::kChildDocGenInfoSwitch, []() -> unsigned char {
    return KDNPdmSessionUtil::ShowCadStrcExpResChildDocGenInfo() ? 1 : 0;
  });
}

inline unsigned char IndependentNativeFileName() {
  return KDNSyncWalkAnswers::SessionSwitch(KDNSyncWalkAnswers::kIndependentNativeFileNameSwitch,
                                           []() -> unsigned char {
                                             return KDNPdmSessionUtil::IndependentNativeFileName() ? 1 : 0;
                                           });
}

// The schema's "UpdateLinkedFiles" is "true".
inline unsigned char UpdateLinkedFiles() {
  return KDNSyncWalkAnswers::SessionSwitch(KDNSyncWalkAnswers::kUpdateLinkedFilesSetting, []() -> unsigned char {
    return SchemaSettingIsTrue("UpdateLinkedFiles");
  });
}

// The schema's "UseLegacyAuxCreateOrder" is "true".
inline unsigned char UseLegacyAuxCreateOrder() {
  return KDNSyncWalkAnswers::SessionSwitch(KDNSyncWalkAnswers::kLegacyAuxCreateOrderSetting, []() -> unsigned char {
    return SchemaSettingIsTrue("UseLegacyAuxCreateOrder");
  });
}

// The schema's "DisableCreateNonBomCATPartFix" is "true".
inline unsigned char DisableCreateNonBomCATPartFix() {
  return KDNSyncWalkAnswers::SessionSwitch(KDNSyncWalkAnswers::kDisableNonBomCATPartFixSetting,
                                           []() -> unsigned char {
                                             return SchemaSettingIsTrue("DisableCreateNonBomCATPartFix", 1);
                                           });
}

}  // namespace KDNSyncWalkSwitches

#endif
