// The tree-node container as a CATIA container: it holds no members of its
// own in CATIA's sense (its tree nodes are reached through the tree-node
// interfaces), so the list of members is empty and there is no root
// container.

#include "CATIContainer.h"
#include "CATMetaClass.h"

class KDNEContainerOnRepNodeCont : public CATIContainer {
  CATDeclareClass;

 public:
  KDNEContainerOnRepNodeCont() = default;
  ~KDNEContainerOnRepNodeCont() override = default;

  CATListValCATBaseUnknown_var* ListMembersHere(const char*) override { return new CATListValCATBaseUnknown_var; }
  CATBaseUnknown* GetRootContainer(const char*) override { return nullptr; }
};

CATImplementClass(KDNEContainerOnRepNodeCont, DataExtension, CATBaseUnknown, KDNRepNodeCont);
CATImplementBOA(CATIContainer, KDNEContainerOnRepNodeCont);
