#ifndef KDNSetPdmNodeTypeCmd_h
#define KDNSetPdmNodeTypeCmd_h
// The set-PDM-node-type command: sets the PDM node type of the products
// selected in CATIA's product tree, a BOM node of a part class or a non-BOM
// CAD document ("CATPart", "cgr", "model", "RVQArchive", "CATProduct").
// Made by the product context headers, one per PDM node type; the header's
// argument is the type's name.
//
// The requested type is classified first: CAD document types and the
// schema's part classes are part-like (no sub-parts) or product-like.
// Outside BOM mode a part class stands for "CATPart" or "CATProduct" with
// that class as the class of which the node becomes an auxiliary file.
// Every selected node is checked before any is changed: a part-like node
// cannot take a product-like type, nor the other way round; then nothing
// changes and the user is told which nodes. In BOM mode a root node cannot
// become a non-BOM CAD document unless the session allows it, nor a node
// with BOM children; such a node is reported and left as it is, the others
// go on. The type itself is set by the product node data, which records it
// in the load registry. The command ends itself on every exit.

#include "CATIProduct.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATUnicodeString.h"
#include "KDNCmd.h"

class KDNSetPdmNodeTypeCmd : public KDNCmd {
 public:
  // The requested type (null: none).
  explicit KDNSetPdmNodeTypeCmd(const CATUnicodeString* pusPdmNodeType);
  ~KDNSetPdmNodeTypeCmd() override;

  HRESULT Execute() override;

  // The BOM-mode rules and the change for one product node.
  HRESULT SetPdmNodeType(const CATIProduct_var* pspIProduct);
  // The PDM product-structure nodes of the products (those that have one):
  // a product's PDM part where it has one, else its node.
  static HRESULT GetCorrspondingPdmNodes(const CATListValCATBaseUnknown_var& Products,
                                         CATListValCATBaseUnknown_var* pPdmNodes);

 private:
  KDNSetPdmNodeTypeCmd(const KDNSetPdmNodeTypeCmd&) = delete;
  KDNSetPdmNodeTypeCmd& operator=(const KDNSetPdmNodeTypeCmd&) = delete;

  CATUnicodeString m_usPdmNodeType;
  CATUnicodeString m_usPartClassName;
};

#endif
