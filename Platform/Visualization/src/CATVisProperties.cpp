// The visualisation properties of every component (CATIVisProperties.h): the
// show state of each object and the count of its property notifications.

#include "CATIVisProperties.h"
#include "CATModifyVisProperties.h"
#include "CATVisPropertiesCount.h"

// Keeps a show state and a notification counter in an extension of the object. Clients reach the
// show state through the interface, while the event dispatch raises the counter through
// CATVisPropertiesCountModify.
const IID IID_CATIVisProperties = {0x3f61c2d8, 0x95a7, 0x4e0b, {0xa4, 0x1d, 0x72, 0xc8, 0x0e, 0x5b, 0x19, 0xf3}};
CATImplementInterface(CATIVisProperties, CATBaseUnknown);
CATImplementClassNotCreatable(CATModifyVisProperties, Implementation, CATModify, CATNull);

namespace {

int s_failNextReads = 0;

class CATVisPropertiesExt : public CATIVisProperties {
  CATDeclareClass;

 public:
  CATVisPropertiesExt() = default;

  HRESULT GetPropertiesAtt(CATVisPropertiesValues& oValues, CATVisPropertyType iPropertyType,
                           CATVisGeomType iGeomType) override {
    // Tested before the property type, so a read of an unsupported property uses up a forced
    // failure too. The counter is shared by all objects; writes ignore it.
    if (s_failNextReads > 0) {
      --s_failNextReads;
      return E_FAIL;
    }
    if (iPropertyType != CATVPShow || iGeomType != CATVPGlobalType) return E_FAIL;
    return oValues.SetShowAttr(m_show);
  }
  HRESULT SetPropertiesAtt(CATVisPropertiesValues& iValues, CATVisPropertyType iPropertyType,
                           CATVisGeomType iGeomType) override {
    if (iPropertyType != CATVPShow || iGeomType != CATVPGlobalType) return E_FAIL;
    CATShowAttribut show = CATShowAttr;
    // Values that hold no show attribute fail here, before m_show is touched.
    if (FAILED(iValues.GetShowAttr(show))) return E_FAIL;
    m_show = show;
    return S_OK;
  }
  int GetModifyEventCount() const override { return m_modifyEvents; }

  CATShowAttribut m_show = CATShowAttr;
  int m_modifyEvents = 0;
};

}  // namespace

CATImplementClass(CATVisPropertiesExt, DataExtension, CATBaseUnknown, CATBaseUnknown);
CATImplementBOA(CATIVisProperties, CATVisPropertiesExt);

// Replaces what an earlier call left instead of adding to it: 3 and then 1 leaves one failure, and
// zero or less switches the failures off.
void CATIVisProperties::FailNextRead(int iCount) { s_failNextReads = iCount > 0 ? iCount : 0; }

void CATVisPropertiesCountModify(CATBaseUnknown* iObject) {
  CATIVisProperties_var spProperties(iObject);
  // The counter is not part of the interface, so the cast has to find this extension class; for
  // anything else nothing is counted.
  CATVisPropertiesExt* pExt =
      !spProperties ? nullptr : dynamic_cast<CATVisPropertiesExt*>(static_cast<CATIVisProperties*>(spProperties));
  if (pExt) pExt->m_modifyEvents++;
}
