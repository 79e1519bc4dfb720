#ifndef KDNPdmPeerStoreServerImpl_h
#define KDNPdmPeerStoreServerImpl_h
// The server over the store, shared by its sources: the answers of the
// requests (KDNPdmPeerStoreServer.cpp) and the file data and transfers
// (KDNPdmPeerStoreServerFiles.cpp).

#include <algorithm>
#include <ctime>
#include <functional>
#include <map>
#include <memory>
#include <set>

#include "CATPathUtil.h"
#include "KDNPdmPeerDigest.h"
#include "KDNPdmPeerFixture.h"
#include "KDNPdmPeerMultishape.h"
#include "KDNPdmPeerServer.h"
#include "KDNPdmPeerStore.h"
#include "KDNPdmPeerStoreServerCadTree.h"
#include "KDNPdmPeerStoreServerFilteredModels.h"
#include "KDNPdmPeerStoreServerPostProc.h"
#include "KDNPdmPeerStoreServerScriptMethods.h"
#include "KDNPdmPeerStoreServerSync.h"
#include "KDNPdmPeerStoreServerSyncBomDialogs.h"
#include "KDNPdmPeerStoreServerPdmObjects.h"
#include "KDNPdmPeerStoreServerSyncPart.h"
#include "KDNPdmPeerStoreServerActions.h"
#include "KDNPdmPeerStoreServerNeighborhood.h"
#include "KDNPdmPeerStoreServerPartNumbers.h"
#include "KDNPdmPeerStoreServerRelationInfo.h"
#include "KDNPdmPeerStoreServerRevision.h"
#include "KDNPdmPeerStoreServerSessionConfig.h"
#include "KDNPdmPeerStoreServerStructure.h"
#include "KDNPdmPeerXml.h"

struct StoreServerMessage {
  std::string type, text;
};

class KDNPdmPeerStoreServer : public KDNPdmPeerServer {
 public:
  KDNPdmPeerStoreServer(KDNPdmPeerStore& iStore, std::unique_ptr<KDNPdmPeerServer> iFallback)
      : m_Store(iStore), m_Fallback(std::move(iFallback)) {
    m_Key = m_Store.Meta("keyAttribute", "id");
    m_Class = m_Store.Meta("classAttribute", "itemtype");
    m_Relation = m_Store.Meta("relationAttribute", m_Class);
    m_Relationship = m_Store.Meta("relationshipAttribute", "relationship");
    m_Left = m_Store.Meta("leftAttribute", "Left");
    m_Right = m_Store.Meta("rightAttribute", "Right");
    m_LeftClass = m_Store.Meta("leftClassAttribute", "Class1");
    m_RightClass = m_Store.Meta("rightClassAttribute", "Class2");
    m_Wildcards = m_Store.Meta("queryWildcard", "*");
  }

  KDNPdmPeerAnswer Answer(const KDNPdmPeerRequest& iRequest) override;
  bool Fetch(const KDNPdmPeerTransferEntry& iEntry, std::string& oBytes, std::string& oMessage) override;
  bool Store(const KDNPdmPeerTransferEntry& iEntry, std::string_view iBytes, std::string& oMessage) override;
  bool CannedTransferResult(const std::string& iVerb, std::string& oText) override {
    return m_Fallback && m_Fallback->CannedTransferResult(iVerb, oText);
  }
  bool Authenticate(const std::string& iUser, const std::string& iPassword, std::string& oProblem) override {
    if (VerifyPassword(iUser, iPassword)) {
      m_User = iUser;
      return true;
    }
    oProblem = "the user name or password is wrong";
    return false;
  }

 private:
  // A statement prepared once per run, reset before each use.
  KDNPdmPeerSqlStatement& S(const char* iSql) {
    std::unique_ptr<KDNPdmPeerSqlStatement>& statement = m_Statements[iSql];
    if (!statement) statement = std::make_unique<KDNPdmPeerSqlStatement>(m_Store.Database(), iSql);
    statement->Reset();
    return *statement;
  }

  bool VerifyPassword(const std::string& iUser, const std::string& iPassword);
  std::string SessionUser(const std::string& iSessionId);

  // Element helpers: the value of the direct "a" child named iName.
  std::string A(const CATIDOMElement_var& iElement, const std::string& iName, bool* oFound = nullptr) const;
  // The direct "a" children of the element and of its "d" child, as
  // (element, name) pairs.
  std::vector<CATIDOMElement_var> Attributes(const CATIDOMElement_var& iElement, bool iWithDialog) const;
  std::string KdnInfoEntry(const CATIDOMElement_var& iElement, const std::string& iName) const;

  // The answer texts.
  std::string Document(const std::string& iFunction, const std::string& iBody) const {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<response><function name=\"" +
           KDNPdmPeerEscape(iFunction, true) + "\">" + iBody + "</function>" + Messages() + "</response>\n";
  }
  std::string Messages() const;
  void Message(const char* iType, const std::string& iText) { m_Messages.push_back({iType, iText}); }
  bool HasError() const {
    for (const auto& m : m_Messages)
      if (m.type == "ERROR") return true;
    return false;
  }
  static std::string Attr(const std::string& iName, const std::string& iValue) {
    return "<a name=\"" + KDNPdmPeerEscape(iName, true) + "\">" + KDNPdmPeerEscape(iValue) + "</a>";
  }
  // iExtraInfo: KdnInfo entries this answer adds after the object's own.
  std::string ObjectXml(const std::string& iKey,
                        const std::vector<std::pair<std::string, std::string>>& iExtraInfo = {});
  // The CATIA file name a create request named, kept until the item has a
  // file: a CATIA file object without file yet is answered with that name
  // and its file-object information (the client records new items by them).
  void RecordRequestedFileName(const std::string& iKey, const CATIDOMElement_var& iObject);
  static void RequestedFileNameInfo(const std::string& iClass, bool iFiledOrNoFileClass,
                                    std::vector<std::pair<std::string, std::string>>& ioInfo);
  std::string RelationXml(const std::string& iKey);
  bool ItemExists(const std::string& iKey, std::string* oClass = nullptr, std::string* oLockedBy = nullptr,
                  bool* oCurrent = nullptr);
  bool RelationExists(const std::string& iKey, std::string* oLeft = nullptr);
  void SetAttr(const std::string& iKey, const std::string& iName, const std::string& iValue);
  void SetInfo(const std::string& iKey, const std::string& iName, const std::string& iValue);
  void Touch(const std::string& iKey);
  std::string NewKey(const char* iPrefix) {
    char text[32];
    std::snprintf(text, sizeof text, "%s-%06ld", iPrefix, m_Store.NextNumber(iPrefix));
    return text;
  }

  KDNPdmPeerAnswer Fault(const std::string& iString, const std::string& iText) {
    KDNPdmPeerAnswer answer;
    answer.kind = KDNPdmPeerAnswer::ClientError;
    answer.text = iText;
    answer.faultCode = "Server";
    answer.faultString = iString;
    return answer;
  }
  static KDNPdmPeerAnswer Respond(const std::string& iText) {
    KDNPdmPeerAnswer answer;
    answer.kind = KDNPdmPeerAnswer::Response;
    answer.text = iText;
    return answer;
  }

  // What the answers of KDNPdmPeerStoreServerActions.cpp use of this server.
  KDNPdmPeerStoreActionTools ActionTools() {
    KDNPdmPeerStoreActionTools tools;
    tools.statement = [this](const char* iSql) -> KDNPdmPeerSqlStatement& { return S(iSql); };
    tools.attribute = [this](const CATIDOMElement_var& iElement, const std::string& iName) {
      return A(iElement, iName);
    };
    tools.itemExists = [this](const std::string& iKey, std::string* oClass, std::string* oLockedBy) {
      return ItemExists(iKey, oClass, oLockedBy);
    };
    tools.objectXml = [this](const std::string& iKey) { return ObjectXml(iKey); };
    tools.relationXml = [this](const std::string& iKey) { return RelationXml(iKey); };
    tools.message = [this](const char* iType, const std::string& iText) { Message(iType, iText); };
    tools.hasError = [this]() { return HasError(); };
    tools.setInfo = [this](const std::string& iKey, const std::string& iName, const std::string& iValue) {
      SetInfo(iKey, iName, iValue);
    };
    tools.touch = [this](const std::string& iKey) { Touch(iKey); };
    tools.itemName = [this](const std::string& iKey) { return m_Store.ItemName(iKey); };
    tools.user = m_User;
    tools.keyAttribute = m_Key;
    return tools;
  }

  KDNPdmPeerAnswer Login(const KDNPdmPeerRequest& iRequest);
  KDNPdmPeerAnswer Query(const std::string& iFunction, const CATIDOMElement_var& iFunctionElement);
  KDNPdmPeerAnswer Expand(const std::string& iFunction, const CATIDOMElement_var& iFunctionElement, bool iMulti);
  // The relations of the directions (class, towards the left ends) from the
  // frontier's objects, level by level (levels < 1: all); what is found
  // joins the keys (each once; the requested objects are not listed).
  void ExpandLevels(std::vector<std::string> frontier, const std::vector<std::pair<std::string, bool>>& directions,
                    const std::set<std::string>& expectedClasses, long levels, const std::set<std::string>& requested,
                    std::set<std::string>& seenObjects, std::set<std::string>& seenRelations,
                    std::vector<std::string>& objectKeys, std::vector<std::string>& relationKeys);
  // The structure an outside client asks CATIA to load.
  KDNPdmPeerAnswer StructureForToCatia(const std::string& iFunction, const CATIDOMElement_var& iFunctionElement,
                                       const std::string& iSessionId);
  KDNPdmPeerAnswer Lock(const std::string& iFunction, const CATIDOMElement_var& iFunctionElement, bool iCheckOut);
  KDNPdmPeerAnswer CreateItem(const std::string& iFunction, const CATIDOMElement_var& iFunctionElement,
                              const std::string& iSessionId);
  KDNPdmPeerAnswer UpdateItem(const std::string& iFunction, const CATIDOMElement_var& iFunctionElement);
  KDNPdmPeerAnswer CreateRelation(const std::string& iFunction, const CATIDOMElement_var& iFunctionElement);
  KDNPdmPeerAnswer Delete(const std::string& iFunction, const CATIDOMElement_var& iFunctionElement);
  // A new current generation of each object; a revise also counts the
  // session's revision attribute on and, where the revision identifies the
  // object, names the new revision's file after it (iSessionAttr: the
  // session's attributes).
  KDNPdmPeerAnswer Revise(const std::string& iFunction, const CATIDOMElement_var& iFunctionElement,
                          const std::function<std::string(const std::string&)>& iSessionAttr, bool bWithoutFile);
  KDNPdmPeerAnswer UpdateFileData(const std::string& iFunction, const CATIDOMElement_var& iFunctionElement);
  KDNPdmPeerAnswer SetMultishapeInfo(const std::string& iFunction, const CATIDOMElement_var& iFunctionElement);
  // What the BOM synchronisation handlers (KDNPdmPeerStoreServerSync.cpp) use.
  KDNPdmPeerStoreSyncAccess SyncAccess(const std::string& iSessionId);

  KDNPdmPeerStore& m_Store;
  std::unique_ptr<KDNPdmPeerServer> m_Fallback;
  std::map<const char*, std::unique_ptr<KDNPdmPeerSqlStatement>> m_Statements;
  std::string m_Key, m_Class, m_Relation, m_Relationship, m_Left, m_Right, m_LeftClass, m_RightClass, m_Wildcards;
  std::string m_User;  // of the session (SOAP) or of the credentials (file transfer)
  std::vector<StoreServerMessage> m_Messages;
};

#endif
