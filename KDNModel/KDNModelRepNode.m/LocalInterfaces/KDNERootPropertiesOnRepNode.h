#ifndef KDNERootPropertiesOnRepNode_h
#define KDNERootPropertiesOnRepNode_h
// Data extension of the late type "KDNRepNode" for CATIRootProperties: the
// property editors of a tree node, "KDNPropertyEditor" and
// "KDNUpdateItemEditor", each when the schema defines the form "Properties"
// or "UpdateItem" for the node's PDM class; none on any failure (nor while an
// asynchronous PDM request runs, when the forms cannot be read).

#include "CATBaseUnknown.h"
#include "CATIRootProperties.h"
#include "CATMetaClass.h"

class KDNERootPropertiesOnRepNode : public CATIRootProperties {
  CATDeclareClass;

 public:
  KDNERootPropertiesOnRepNode();
  ~KDNERootPropertiesOnRepNode() override;
  CATListValCATString GetListOfEditors() override;
  void EditorsClosed() override;
};

#endif
