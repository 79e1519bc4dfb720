#ifndef KDNShowPdmStructureCmd_h
#define KDNShowPdmStructureCmd_h
// The show-PDM-structure command: a new PDM window showing the PDM structure
// that corresponds to the document of the current CATIA window, read only
// from what the session already holds (its PDM graph, the load registry and
// the links of the products to PDM nodes); nothing is sent to the server.
//
// In BOM mode a product structure shows its root part, the part-to-part
// relations and parts of its instances, the CATIA files below the parts and
// the file structure below CATIA files that have file-to-file relations; in
// non-BOM mode (and in BOM mode for a root without part) the root's CATIA
// file with the file-to-file relations and files of its instances; a
// document without a root product the part (else the file) the load registry
// holds for its file.
//
// What the window shows is chosen through the action index: the window's
// container considers only PDM nodes stamped with the current index, and
// each of its tree updates advances the index; the command stamps, right
// before each update, exactly the nodes that update is to show.
//
// Made by class name ("KDNShowPdmStructureCmd") from the general toolbar's
// header KDNGenWksShowPdmStructureCmdHdr. Runs as a command and ends itself.
// Main thread only.

#include "CATIProduct.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATListPtrKDNPdmTreeRel.h"
#include "CATListValKDNNodeRelationInfo.h"
#include "KDNBomType.h"
#include "KDNCmd.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmObjNode.h"

class KDNPdmTreeObj;

class KDNShowPdmStructureCmd : public KDNCmd {
 public:
  KDNShowPdmStructureCmd();
  ~KDNShowPdmStructureCmd() override;
  KDNShowPdmStructureCmd(const KDNShowPdmStructureCmd&) = delete;
  KDNShowPdmStructureCmd& operator=(const KDNShowPdmStructureCmd&) = delete;

  HRESULT Execute() override;

  // ---- the action-index marking ----
  // Stamps the PDM node of the reference product spIProductOnRootNode (its
  // part for KDN_BOM_TYPE_BOM, its CATIA file for KDN_BOM_TYPE_NONBOM) and,
  // for every product instance below it, the relation node that places the
  // instance and the object at the relation's right end; both lists are
  // emptied, then hold the root and each such instance beside its PDM
  // object (index-aligned). Another structure mode stamps nothing.
  HRESULT UpdateActionIndexOnStructure(const CATIProduct_var& spIProductOnRootNode,
                                       CATListValCATBaseUnknown_var* pMainPsnNodes,
                                       CATListValCATBaseUnknown_var* pCorrespondingPdmNodes, KDNBomType& StructureMode);
  // For each BOM node of the main lists: stamps the paths from its part to
  // its own CATIA file and to the CATIA files of its direct part, drawing,
  // model, archive and generic-shape children (each file once per node), and
  // appends the nodes whose CATIA file has file-to-file relations with that
  // file node to the two non-BOM lists (each file node once).
  HRESULT UpdateActionIndexOnPartToFileStructure(const CATListValCATBaseUnknown_var& MainPsnNodes,
                                                 const CATListValCATBaseUnknown_var& CorrespondingPdmNodes,
                                                 CATListValCATBaseUnknown_var* pNonBomPsnRefNodes,
                                                 CATListValCATBaseUnknown_var* pCorrespondingNonBomPdmNodes);
  // Searches, from the part along the schema's PDM tree for the part's
  // models, the path to the CATIA file and stamps every relation and object
  // on the first path found (depth first, in tree and node order); no path
  // is no failure. No tree fitting the part's type fails with the schema's
  // information.
  HRESULT UpdateActionIndexOnPartToFilePdmPath(const KDNIPdmNode_var& spIPdmNodeOnPartObjNode,
                                               KDNIPdmNode_var* pspIPdmNodeOnCatiaFileNode);
  // The search one tree level below the object that pCorrespondingPdmTreeObj
  // describes; *pbFoundPdmObject turns true when the key is reached.
  HRESULT RecursiveSearchTree(const KDNIPdmObjNode_var& spIPdmObjNodeOnStartNode,
                              KDNPdmTreeObj* pCorrespondingPdmTreeObj, const CATUnicodeString& usKeyOfPdmObjToFind,
                              CATBoolean* pbFoundPdmObject);

 private:
  // The level search of both operations above: the relations of one tree
  // level from the start node (pbFoundPdmObject null on the tree's top).
  HRESULT SearchTreeLevel(const KDNIPdmObjNode_var& spIPdmObjNodeOnStartNode, CATListPtrKDNPdmTreeRel& TreeRels,
                          const CATListValKDNNodeRelationInfo& TreeRelInfos,
                          const CATUnicodeString& usKeyOfPdmObjToFind, CATBoolean* pbFoundPdmObject);
};

#endif
