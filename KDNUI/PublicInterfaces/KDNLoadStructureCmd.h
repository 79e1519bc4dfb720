#ifndef KDNLoadStructureCmd_h
#define KDNLoadStructureCmd_h
// The structure load: brings the whole PDM structure below one node of a PDM
// window (a part of the BOM or a CATIA file node) into CATIA. It works out
// the CATIA files the structure needs, checks their versions against the
// session, records them in the load registry, downloads what is missing into
// the exchange folder, opens the root document (or inserts it into, or lets
// it replace, a product of the current structure), synchronises CATIA's
// product tree with the PDM tree and ends with the superseded-object checks.
//
// The class is abstract (FilterPartsForLoad); the command users start and
// code creates is KDNLoadAllStructureCmd.
//
// Two ways to drive it, fixed at construction:
// - run as a command: CATIA activates it, Activate calls Execute, and the
//   command ends itself on every exit (also when a before-load program ran);
// - driven by code: the creator calls the option setters, then Execute (the
//   whole command flow) or the public LoadStructure (the load alone), reads
//   GetRootPsnNode / GetOpenedCatDrwWindowList and ends the command with
//   RequestDelayedDestruction.
//
// Everything runs on the main thread.

#include <map>
#include <memory>
#include <string>

#include "CATBaseUnknown.h"
#include "CATIEditor.h"
#include "CATIProduct.h"
#include "CATListOfCATUnicodeString.h"
#include "CATFrmWindow.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATUnicodeString.h"
#include "KDNIKdnFrmWindow.h"
#include "KDNILoadCtx.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNIRepNode.h"
#include "KDNLoadCmd.h"
#include "KDNRemovedRootLinks.h"

class CATNotification;
class CATString;
class KDNIPdmNodeCont_var;
class KDNIRepNodeCont_var;
class KDNNonBomChildWalk;

class KDNLoadStructureCmd : public KDNLoadCmd {
 public:
  // Made by code: the command name, the start node (null: the node selected
  // when the command runs), run as a command, an optional pointer to the
  // load-with-links byte, the load context (null: a new one) and the two
  // flags that keep the download, respectively the load, from renaming
  // existing exchange-folder files.
  KDNLoadStructureCmd(const CATUnicodeString& usName, const KDNIRepNode_var& spIRepNodeOnStartNode,
                      unsigned char bRunAsCommand, void* pbLoadFileWithLinks, KDNILoadCtx_var spILoadCtx,
                      unsigned char bSkipExMapRenameAtDownload, unsigned char bSkipExMapRenameAtLoad);
  // Made by a header: starts at the node selected in the current PDM window.
  KDNLoadStructureCmd(void* pbLoadFileWithLinks, const CATUnicodeString& usName, unsigned char bRunAsCommand,
                      KDNILoadCtx_var spILoadCtx);
  // Clears the process's part number being loaded.
  ~KDNLoadStructureCmd() override;
  KDNLoadStructureCmd(const KDNLoadStructureCmd&) = delete;
  KDNLoadStructureCmd& operator=(const KDNLoadStructureCmd&) = delete;

  // Neither ends nor destroys the command: it ends itself. Always 0.
  CATStatusChangeRC Cancel(CATCommand* iFromClient, CATNotification* iNotification) override;

  // ---- running the command (KDNLoadStructureCmdExecute.cpp) ----
  // The whole command flow: callback programs, load, error display,
  // information list; success also when it only started the before-load
  // program.
  HRESULT Execute() override;
  // The continuation after the before-load program ended.
  virtual void ContinueExecute(const unsigned long& iExitCode);
  // The load alone, without programs, information list or end of the
  // command; a root replaced by its superseding duplicate is loaded again in
  // replace mode.
  HRESULT LoadStructure(unsigned char bRestoreBackupFiles, unsigned char bNoWindow);

  // The progress window's catalogue ("KDNLoadStructureCmd") and icon
  // ("KDN_Ctx_LoadStructure"); E_FAIL for a null output.
  HRESULT GetCatalogName(CATString* pCatalogName) override;
  HRESULT GetIcon(CATString* pIconName) override;

  // Options; all before Execute or LoadStructure.
  void LoadWithDrawing(unsigned char bLoadWithDrawing) { m_bLoadFileWithDrawing = bLoadWithDrawing; }
  // A KDNOpenFileData record (links flag, load mode); null changes nothing.
  void LoadWithLinks(const void* pOpenFileData);
  void LoadRelatedDrawings(unsigned char bLoadRelatedDrawings) {
    m_bLoadRelatedDrawings = bLoadRelatedDrawings;
    m_bLoadRelatedDrawingsIsSet = TRUE;
  }
  void RemoveLinksForRootPartNumber(unsigned char bRemove) { m_bRemoveLinksForRootPartNumber = bRemove; }
  void SearchForDuplicateSuperseded(unsigned char bSearch) { m_bSearchForDuplicateSuperseded = bSearch; }
  void SetCalledByOpenDrawing(const unsigned char& bCalledByOpenDrawing) {
    m_bCalledByOpenDrawing = bCalledByOpenDrawing;
  }

  // Results: the root product of the loaded structure (null until the
  // product tree was synchronised) and the drawing windows the load opened
  // with their rep nodes, entry i of one belonging to entry i of the other.
  CATIProduct_var GetRootPsnNode() { return m_spIProductOnRootPsnNode; }
  HRESULT GetOpenedCatDrwWindowList(CATListPtrCATFrmWindow* pDrwWindowList,
                                    CATListValCATBaseUnknown_var* pCorrespondingDrwRepNodes);

 protected:
  // The parts of the structure that are loaded into the PDM window; the
  // load-all-structure command filters nothing.
  virtual HRESULT FilterPartsForLoad(KDNIRepNode_var& spIRepNodeOnRoot) = 0;

  // The working data of one structure load, shared by its phases.
  struct LoadData {
    KDNIKdnFrmWindow_var spIKdnFrmWindow;
    KDNIPdmNode_var spIPdmNodeOnSelectedStartNode;
    unsigned char bBomMode = FALSE;
    CATUnicodeString usRootPartNumber;
    CATListValCATBaseUnknown_var ListOfCatiaFileRepNodes;
    CATListValCATBaseUnknown_var ListOfAdditionalPdmObjNodes;
    CATListValCATBaseUnknown_var ListOfCatiaFileRepNodesOfBomChildren;
    CATListValCATBaseUnknown_var ListOfPartRepNodesOfBomChildren;
    CATListValCATBaseUnknown_var AllRelatedCatiaFileNodesList;
    KDNIRepNode_var spIRepNodeOnRootFileKdnNode;
    KDNIPdmNode_var spIPdmNodeOnRootFile;
    KDNIRepNode_var spIRepNodeOnRootKdnNode;
    KDNIPdmObjNode_var spIPdmObjNodeOnRootPart;
    CATIEditor_var spIEditorOnRootDocument;
    unsigned char bOpenedForInsertOrReplace = FALSE;
    unsigned char bNewDocumentCreated = FALSE;
  };

  // ---- the structure load, phases 1 to 3 (KDNLoadStructureCmdLoad.cpp) ----
  // One load from the start node: collect-only with bNoWindow (the needed
  // file rep nodes appended to pListOfCollectedFileRepNodes, which may be
  // null); bUseRemoveLinksArgument: bRemoveLinksForRootPartNumber decides
  // instead of the member.
  HRESULT LoadStructure(KDNIRepNode_var& spIRepNodeOnSelectedStartNode, unsigned char bNoWindow,
                        CATListValCATBaseUnknown_var* pListOfCollectedFileRepNodes, unsigned char bRestoreBackupFiles,
                        unsigned char bUseRemoveLinksArgument, unsigned char bRemoveLinksForRootPartNumber);

  // ---- phases 4 and 5 (KDNLoadStructureCmdOpen.cpp) ----
  // Opening the loaded structure: archives, missing child files, the root
  // document opened, inserted, replaced or created, temporary products.
  HRESULT OpenLoadedStructure(const KDNIRepNode_var& spIRepNodeOnSelectedStartNode, LoadData& Data);
  // After the load: related drawings, product-tree synchronisation, BOM
  // children of non-BOM structures, superseded objects, converted files.
  // S_FALSE: the load ends here with success (nothing to synchronise, or
  // the root was replaced by its superseding duplicate).
  HRESULT FinishLoadedStructure(LoadData& Data);
  // (Steps of the two phases.) Insert mode inserts the root below the target
  // product, replace mode lets it replace the target; *pbPlaced tells whether
  // either ran, so that the caller's own way of opening the root is left out.
  HRESULT InsertOrReplaceRoot(LoadData& Data, unsigned char* pbPlaced);
  // The root of a temporary load, respectively of an ordinary one.
  HRESULT OpenTemporaryRoot(LoadData& Data, const KDNIPdmNode_var& spIPdmNodeOnRootKdnNode);
  HRESULT OpenOrdinaryRoot(LoadData& Data, const KDNIPdmNode_var& spIPdmNodeOnRootKdnNode);
  // A part root without main CATIA file: a standard part's local file, a new
  // empty document, or nothing when its drawings are to be shown instead.
  HRESULT OpenPartWithoutMainFile(LoadData& Data, const KDNIPdmNode_var& spIPdmNodeOnRootKdnNode);
  // The drawings of a part root, opened in windows of their own.
  HRESULT OpenRelatedDrawings(LoadData& Data);
  // The BOM children of a non-BOM structure synchronised with the first
  // product that shows each one's file.
  HRESULT SynchronizeBomChildren(LoadData& Data);

  // ---- needed CATIA files (KDNLoadStructureCmdNeeded.cpp) ----
  // The CATIA file rep nodes the load of the start node needs, the further
  // PDM nodes (design tables, archives, files of 2D CATProducts) and, for a
  // non-BOM structure, the files that carry BOM parts with those parts. A
  // null window is filled with the current PDM window, for the caller too
  // (not while the command ignores the current PDM window).
  HRESULT GetNeededCatiaFileRepNodes(const KDNIRepNode_var& spIRepNodeOnSelectedStartNode,
                                     KDNIKdnFrmWindow_var& spIKdnFrmWindow, unsigned char bBomMode,
                                     unsigned char bNoWindow, CATListValCATBaseUnknown_var* pListOfCatiaFileRepNodes,
                                     CATListValCATBaseUnknown_var* pListOfAdditionalPdmObjNodes,
                                     CATListValCATBaseUnknown_var* pListOfCatiaFileRepNodesOfBomChildren,
                                     CATListValCATBaseUnknown_var* pListOfPartRepNodesOfBomChildren);
  // The same as one list of PDM nodes, each needed file once, then the
  // further PDM nodes. It prepares the before-load program: it opens no
  // document. A null window handle is filled as by the search, for the
  // caller too.
  HRESULT GetNeededCatiaFileNodes(const KDNIRepNode_var& spIRepNodeOnSelectedStartNode,
                                  KDNIKdnFrmWindow_var& spIKdnFrmWindow, unsigned char bBomMode,
                                  unsigned char bNoWindow, CATListValCATBaseUnknown_var* pAllRelatedCatiaFilePdmNodes);
  // The search itself; bOpenDrawings: drawings of parts unknown in the
  // session leave the list and are set aside for the load to open.
  HRESULT CollectNeededCatiaFileRepNodes(const KDNIRepNode_var& spIRepNodeOnSelectedStartNode,
                                         KDNIKdnFrmWindow_var& spIKdnFrmWindow, unsigned char bBomMode,
                                         unsigned char bNoWindow, unsigned char bOpenDrawings,
                                         CATListValCATBaseUnknown_var* pListOfCatiaFileRepNodes,
                                         CATListValCATBaseUnknown_var* pListOfAdditionalPdmObjNodes,
                                         CATListValCATBaseUnknown_var* pListOfCatiaFileRepNodesOfBomChildren,
                                         CATListValCATBaseUnknown_var* pListOfPartRepNodesOfBomChildren);
  // ---- per-file additions to the needed files (KDNLoadStructureCmdNeededAdd.cpp) ----
  // Drawings of unknown parts, non-BOM children, files of 2D CATProducts and
  // the needed files of BOM parts found below the files of a non-BOM
  // structure (collect-only loads of those parts).
  HRESULT AddPerFileNeededCatiaFiles(const KDNIPdmNode_var& spIPdmNodeOnSelectedStartNode, unsigned char bBomMode,
                                     unsigned char bOpenDrawings, const KDNIPdmNodeCont_var& spIPdmNodeCont,
                                     CATListValCATBaseUnknown_var* pListOfCatiaFileRepNodes,
                                     CATListValCATBaseUnknown_var* pListOfAdditionalPdmObjNodes,
                                     CATListValCATBaseUnknown_var* pListOfCatiaFileRepNodesOfBomChildren,
                                     CATListValCATBaseUnknown_var* pListOfPartRepNodesOfBomChildren);
  // The drawing step of one needed file: a drawing whose 3D document belongs
  // to no part of the session leaves the list (position iPosition) and is
  // set aside (m_DrawingsOfUnknownParts) for an open command of its own,
  // which the load runs once its structure is downloaded and opened.
  // pRelated3DFiles (may be null): the first 3D document of each drawing
  // asked for beforehand, by the drawing's PDM key (null: none); a drawing
  // not in it is asked for on its own.
  HRESULT SetAsideDrawingOfUnknownPart(const KDNIRepNode_var& spIRepNodeOnFile,
                                       const KDNIPdmNode_var& spIPdmNodeOnFile,
                                       const KDNIPdmNodeCont_var& spIPdmNodeCont, int iPosition,
                                       CATListValCATBaseUnknown_var* pListOfCatiaFileRepNodes,
                                       const std::map<std::string, KDNIPdmNode_var>* pRelated3DFiles);
  // The 3D documents of the drawings among the needed files, for all of them
  // in one request when there are several (else *pRelated3DFiles stays
  // empty): the first one of each drawing, by its PDM key.
  HRESULT GetDrawingRelated3DFiles(const CATListValCATBaseUnknown_var& CatiaFileRepNodes,
                                   std::map<std::string, KDNIPdmNode_var>* pRelated3DFiles);
  // Opens each drawing set aside by the searches of this load (collect-only
  // ones inside it included) with an open command of its own, then forgets
  // them; what an open command returns goes to the information list.
  HRESULT OpenDrawingsOfUnknownParts(LoadData& Data);
  // The BOM-part step: collect-only loads of the parts owning the files.
  HRESULT AddNeededFilesOfBomParts(CATListValCATBaseUnknown_var* pListOfCatiaFileRepNodes,
                                   CATListValCATBaseUnknown_var* pListOfCatiaFileRepNodesOfBomChildren,
                                   CATListValCATBaseUnknown_var* pListOfPartRepNodesOfBomChildren);
  // A new temporary rep-node container considering all PDM nodes, kept
  // (m_spNeededFileConts) until the command ends.
  HRESULT NewNeededFileRepNodeCont(KDNIRepNodeCont_var* pspIRepNodeCont);
  // The temporary containers of the needed-file searches, whose rep nodes
  // the load uses until its end; cleaned up with the command.
  struct NeededFileConts;

  // ---- related drawings, 2D products, non-BOM children (KDNLoadStructureCmdRelated.cpp) ----
  HRESULT LoadDrawingsRelatedToPart(unsigned char* pbLoadDrawings);
  // The non-BOM child files below the file, in post-order, each once; a file
  // standing below itself, or a structure nested deeper than 1,000 levels,
  // ends it with an error of its own.
  HRESULT GetNonBomChildStructureNodesRecursively(const KDNIPdmObjNode_var& spIPdmObjOnFileObjNode,
                                                  CATListValCATBaseUnknown_var* pChildPdmFilObjs);
  // The same with the files already walked in this search (Walk) reused.
  HRESULT GetNonBomChildStructureNodesRecursively(const KDNIPdmObjNode_var& spIPdmObjOnFileObjNode,
                                                  CATListValCATBaseUnknown_var* pChildPdmFilObjs,
                                                  KDNNonBomChildWalk& Walk);
  HRESULT Get2DCatProductRelatedFiles(const CATListValCATBaseUnknown_var& CandidatePdmNodes,
                                      CATListValCATBaseUnknown_var* pListOfRelatedFiles);

  // ---- superseded nodes (KDNLoadStructureCmdSuperseded.cpp) ----
  // The root check: with the user's Yes the root becomes its successor's tree
  // node and m_bRootPrdDuplicatSuperseded asks for the reload; a successor
  // this command replaced before (a chain that comes back) is reported and
  // asks for none, so the reload loop of the public LoadStructure ends there.
  HRESULT ProcessSupersededRootNodes(KDNIRepNode_var& spIRepNodeOnRoot);
  HRESULT ProcessSupersededNodes(const KDNIRepNode_var& spIRepNodeOnRoot);
  HRESULT ReplaceSupersededNode(const KDNIRepNode_var& spIRepNodeOnSupersedingNode,
                                const KDNIRepNode_var& spIRepNodeOnSupersededNode,
                                CATIProduct_var* pspIProductOnSupersededNode);
  HRESULT GetMostRecentVersionOfRepNode(const KDNIRepNode_var& spRepNode, KDNIRepNode_var* pspMostRecentRepNode);

  // ---- product-tree synchronisation after the load (KDNLoadStructureCmdSync.cpp) ----
  // Gives the synchronisation context, the standard-property switch and the
  // drawing-related flag back on every exit, thrown failures included.
  HRESULT SynchronizePsnTree(KDNIRepNode_var* pspIRepNodeOnRootKdnNode, CATIEditor_var* pspIEditorOnRootDocument,
                             const unsigned char& bOpenedForInsertOrReplace, CATIProduct_var spIProductOnRoot);
  HRESULT CheckIfFileNameHasBeenChangedByCATIA(CATIProduct_var& spIProductOnReference, unsigned char* pbChanged);
  HRESULT AddMessageInvalidFileNameHasBeenChangedToInfoListDialog(CATIProduct_var& spIProductOnReference);

  // ---- part-to-file refresh and root links (KDNLoadStructureCmdLinks.cpp) ----
  HRESULT RefreshPartToFileRepNodes(KDNIKdnFrmWindow_var& spIKdnFrmWindow,
                                    KDNIRepNode_var& spIRepNodeOnSelectedStartNode,
                                    CATListValCATBaseUnknown_var* pPartNodeObjList,
                                    CATListValCATBaseUnknown_var* pPartNodeRelList);
  HRESULT RemoveLinksForRootPartNumberIfNecessary(CATUnicodeString& usRootPartNumber,
                                                  unsigned char bRemoveLinksForRootPartNumber,
                                                  unsigned char bUseRemoveLinksArgument);

  // ---- version conflicts (KDNLoadStructureCmdVersions.cpp) ----
  HRESULT CheckCatiaFileVersions(const CATListValCATBaseUnknown_var& PdmFileNodesToLoad,
                                 const KDNIPdmNode_var& spIPdmNodeOnSelectedStartNode,
                                 unsigned char* pbContinueLoading);
  HRESULT CheckForMultipleVersionsInStructure(CATListValCATBaseUnknown_var PdmFileNodes,
                                              CATListValCATBaseUnknown_var* pPdmNodesWithoutMultipleVersions,
                                              KDNIPdmObjNode_var* pspIPdmObjNodeInSecondVersion = nullptr);
  HRESULT CheckForPdmFileNodesLoadedInSession(CATListValCATBaseUnknown_var PdmFileNodes,
                                              CATListValCATBaseUnknown_var* pConflictedPdmNodesToBeLoaded,
                                              CATListValCATBaseUnknown_var* pCorrespondingLoadedPdmNodes);
  // The files the load context carries to be downloaded with the structure
  // (the linked documents the query dialog found) whose documents are open
  // in the session in another version stay out of the download: the open
  // document's file is not replaced, the user is told, and the version in the
  // session is kept. The other files stay in the context, their order kept.
  HRESULT PassOverAdditionalFilesOpenInOtherVersions();

  // ---- missing child files (KDNLoadStructureCmdMissing.cpp) ----
  HRESULT AddMissingChildFileNode(const KDNIRepNode_var& spIRepNode);
  // (Its walk: each part of the BOM below the tree node examined once.)
  struct MissingChildFileWalk;
  HRESULT AddMissingChildFiles(const KDNIRepNode_var& spIRepNode, MissingChildFileWalk* pWalk);

  // ---- temporary products, objects into the PDM window (KDNLoadStructureCmdTemp.cpp) ----
  HRESULT IdentifyNeededTempFiles(KDNIRepNode_var spIPdmRepNodeOnRoot);
  HRESULT LoadAllObjectsToKDN(const KDNIRepNode_var& spIRepNodeOnRootKdnNode, const CATListValCATBaseUnknown_var& Parts,
                              const CATListValCATBaseUnknown_var& Relations);
  // (Shared by the two walks above.) The PDM part a tree node shows; null
  // when the node shows no part.
  static HRESULT GetPdmPartOfRepNode(const KDNIRepNode_var& spIRepNode, KDNIPdmObjNode_var* pspIPdmObjNodeOnPart);

  // Members (see the option setters and the results above).
  CATUnicodeString m_usSynchronizeContext;
  unsigned char m_bIgnoreCurrentPdmWindow;
  unsigned char m_bCalledByOpenDrawing;
  KDNIRepNode_var m_spIRepNodeOnSelectedStartNode;
  CATIProduct_var m_spIProductOnRootPsnNode;
  unsigned char m_bLoadRelatedDrawingsIsSet;
  unsigned char m_bLoadRelatedDrawings;
  unsigned char m_bRemoveLinksForRootPartNumber;
  CATListPtrCATFrmWindow m_DrwWindowList;
  CATListValCATBaseUnknown_var m_DrwRepNodes;
  unsigned char m_bNeighborhoodMode;
  unsigned char m_bNeighborhoodSearchWithoutBom;
  unsigned char m_bRootPrdDuplicatSuperseded;
  unsigned char m_bSearchForDuplicateSuperseded;
  unsigned char m_bLoadedFromKdnDoc;
  // (superseded nodes) The PDM keys of the roots this command replaced by
  // their superseding objects: a superseding key met here again ends the
  // chain of reloads.
  CATListValCATUnicodeString m_ReplacedSupersededRootKeys;
  // (needed files) Whether the part tree of the last needed-file search has
  // related CATIA files.
  unsigned char m_bRelatedCatiaFilesExist = TRUE;
  // (needed files) See NeededFileConts.
  std::shared_ptr<NeededFileConts> m_spNeededFileConts;
  // (root links) What the clean-up of the root's links took away for the
  // running load, held from that clean-up until the load begins to
  // synchronise the product tree (then the clean-up stands) or ends before
  // (then the registry gets it back: the structure already open keeps its
  // links when a load of its root fails).
  KDNRemovedRootLinks m_RemovedRootLinks;
  // (needed files) The drawings of parts unknown in the session that the
  // needed-file searches of the running load met, opened after its download
  // (never by a search alone: a collect-only load or the before-load
  // program's preparation opens nothing).
  CATListValCATBaseUnknown_var m_DrawingsOfUnknownParts;

 private:
  friend class KDNLoadStructureCmdTestAccess;
  // What both constructors do with their arguments once the members hold
  // their defaults: the hand-over to CATIA when run as a command, the links
  // byte and the base's three working lists emptied.
  void TakeOverConstructionArguments(void* pbLoadFileWithLinks);
  // The before-load program's preparation: the needed files of the start
  // node put into the session's PDM graph.
  HRESULT AddRelatedFilesToInternalPdmGraph();

  // ---- helpers of the command flow (KDNLoadStructureCmdExecute.cpp) ----
  // The start node, from the selection when none was given.
  HRESULT TakeSelectedStartNodeIfNeeded();
  // Starts the before-load program; *pbStarted: ContinueExecute follows.
  HRESULT StartBeforeLoadProgram(unsigned char* pbStarted);
  // The PDM information written into the loaded product nodes (setting
  // "SetPartNumberAtLoad"); failures are traced.
  void WritePdmInfoToLoadedProduct();
  // Starts the after-load program; bFailWithoutPdmNode: a start node whose
  // PDM node cannot be read fails the call, else its key is left out.
  HRESULT StartAfterLoadProgram(unsigned char bFailWithoutPdmNode);
  // Ends a command that runs as a command or for a transfer to CATIA.
  void EndIfSelfEnding();

  // ---- helpers of the structure load (KDNLoadStructureCmdLoad.cpp) ----
  // The structure load itself; LoadStructure gives the registry back the
  // root links it cleaned up when it ends before the synchronisation.
  HRESULT RunStructureLoad(KDNIRepNode_var& spIRepNodeOnSelectedStartNode, unsigned char bNoWindow,
                           CATListValCATBaseUnknown_var* pListOfCollectedFileRepNodes, unsigned char bRestoreBackupFiles,
                           unsigned char bUseRemoveLinksArgument, unsigned char bRemoveLinksForRootPartNumber);
  // Phase 1 up to the part number: window flags, BOM mode, the BOM root
  // warning and the custom environment check.
  HRESULT PrepareStructureLoad(const KDNIRepNode_var& spIRepNodeOnSelectedStartNode, LoadData& Data);
  // Phase 2: the needed files, the version check, root links, the registry,
  // the root file node and the files kept in their session version. S_FALSE:
  // the load ends here with success (collect-only, or the user declined).
  HRESULT CollectNeededFiles(const KDNIRepNode_var& spIRepNodeOnSelectedStartNode, LoadData& Data,
                             unsigned char bNoWindow, CATListValCATBaseUnknown_var* pListOfCollectedFileRepNodes,
                             unsigned char bUseRemoveLinksArgument, unsigned char bRemoveLinksForRootPartNumber);
  // Phase 3: backup copies, the download and the linked drawings.
  HRESULT DownloadNeededFiles(LoadData& Data, unsigned char bRestoreBackupFiles);
  // The drawings the download named in "LinkedDrawingsToOpen", opened.
  HRESULT OpenLinkedDrawings();
  // Whether this load gives the exchange folder's backup copies back.
  unsigned char RestoresBackupsAtEnd();
};

#endif
