// The alias of a drawing's sheet: the name of the sheet's feature. The
// drafting framework's sheets (late type CATDftSheet) get it from here, where
// the alias interface lives.

#include "CATIAlias.h"
#include "CATISpecObject.h"

namespace {

class CATAfrSheetAliasExt : public CATIAlias {
  CATDeclareClass;

 public:
  CATAfrSheetAliasExt() = default;
  CATUnicodeString GetAlias() override {
    CATISpecObject_var spFeature(GetImpl());
    return !!spFeature ? spFeature->GetName() : CATUnicodeString();
  }
  void SetAlias(const CATUnicodeString& iName) override {
    CATISpecObject_var spFeature(GetImpl());
    if (!!spFeature) (void)spFeature->SetDisplayName(iName);
  }
};

}  // namespace

CATImplementClass(CATAfrSheetAliasExt, DataExtension, CATBaseUnknown, CATDftSheet);
CATImplementBOA(CATIAlias, CATAfrSheetAliasExt);
