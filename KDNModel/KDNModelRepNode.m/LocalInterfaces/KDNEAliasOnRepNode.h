#ifndef KDNEAliasOnRepNode_h
#define KDNEAliasOnRepNode_h
// Code extension of the late type "KDNRepNode" implementing CATIAlias: the
// tree node's display string; "Default Node" for a window's default node,
// "Node" when no text can be made. The alias cannot be set.

#include "CATBaseUnknown.h"
#include "CATIAlias.h"
#include "CATMetaClass.h"

class KDNEAliasOnRepNode : public CATIAlias {
  CATDeclareClass;

 public:
  KDNEAliasOnRepNode();
  ~KDNEAliasOnRepNode() override;
  CATUnicodeString GetAlias() override;
  void SetAlias(const CATUnicodeString& usName) override;
};

#endif
