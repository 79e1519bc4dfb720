// The server over the store: the file data of items (the data an update
// writes, the multishape information) and the file transfers, which fetch
// from and store into the vault.

#include "KDNPdmPeerStoreServerImpl.h"

KDNPdmPeerAnswer KDNPdmPeerStoreServer::UpdateFileData(const std::string& iFunction,
                                                       const CATIDOMElement_var& iFunctionElement) {
  std::string body;
  for (const CATIDOMElement_var& o : KDNPdmPeerChildren(iFunctionElement, "o")) {
    const std::string key = A(o, m_Key);
    if (key.empty()) continue;
    std::string lockedBy;
    if (!ItemExists(key, nullptr, &lockedBy)) {
      Message("ERROR", "The object " + key + " does not exist.");
      continue;
    }
    // An object sent without data to write is only read again (a refresh):
    // anyone may read it.
    bool bWrites = false;
    for (const CATIDOMElement_var& d : KDNPdmPeerChildren(o, "d"))
      bWrites = bWrites || !KDNPdmPeerChildren(d, "a").empty();
    for (const char* properties : {"catiaProperties", "cadProperties"})
      for (const CATIDOMElement_var& p : KDNPdmPeerChildren(o, properties))
        bWrites = bWrites || !KDNPdmPeerChildren(p, "a").empty();
    if (!bWrites) {
      body += ObjectXml(key);
      continue;
    }
    if (lockedBy != m_User) {
      Message("ERROR", "The object " + m_Store.ItemName(key) + " is not checked out by " + m_User + ".");
      body += ObjectXml(key);
      continue;
    }
    for (const CATIDOMElement_var& d : KDNPdmPeerChildren(o, "d"))
      for (const CATIDOMElement_var& a : KDNPdmPeerChildren(d, "a")) {
        const std::string name = KDNPdmPeerAttribute(a, "name");
        if (name.empty() || name == m_Key || name == m_Class) continue;
        // The file data the connector keeps on the server ("Versioning",
        // link targets) are KdnInfo; other dialog values are attributes.
        if (name == "Versioning" || name.compare(0, 3, "Kdn") == 0)
          SetInfo(key, name, KDNPdmPeerText(a));
        else
          SetAttr(key, name, KDNPdmPeerText(a));
      }
    for (const char* properties : {"catiaProperties", "cadProperties"})
      for (const CATIDOMElement_var& p : KDNPdmPeerChildren(o, properties))
        for (const CATIDOMElement_var& a : KDNPdmPeerChildren(p, "a"))
          SetInfo(key, KDNPdmPeerAttribute(a, "name"), KDNPdmPeerText(a));
    Touch(key);
    body += ObjectXml(key);
    // A duplicate that supersedes the object it was made from: the old
    // object records its successor (KdnInfo "KdnSupersededByObject") and
    // comes back with the answer. A part named by the new part's document
    // is superseded by the new part.
    bool bSupersedes = false;
    const std::string superseded = A(o, "KdnDuplicateSupersedesObj", &bSupersedes);
    if (bSupersedes && !superseded.empty() && superseded != key) {
      std::string supersededLockedBy, supersededClass, successor = key;
      const bool bExists = ItemExists(superseded, &supersededClass, &supersededLockedBy);
      KDNPdmPeerSqlStatement& partOf = S(
          "SELECT r.left_key FROM relations r JOIN items i ON i.key = r.left_key JOIN classes c ON c.name = i.class "
          "WHERE r.right_key = ? AND c.is_part = 1 AND (SELECT is_part FROM classes WHERE name = ?) = 1 "
          "ORDER BY r.position LIMIT 1");
      partOf.Bind(1, key).Bind(2, supersededClass);
      if (bExists && partOf.Step()) successor = partOf.Text(0);
      if (!bExists) {
        Message("ERROR", "The object " + superseded + " to be superseded does not exist.");
      } else if (!supersededLockedBy.empty() && supersededLockedBy != m_User) {
        Message("ERROR", "The object " + m_Store.ItemName(superseded) + " is checked out by " + supersededLockedBy +
                             ": it cannot be superseded.");
      } else {
        SetInfo(superseded, "KdnSupersededByObject", successor);
        Touch(superseded);
        body += ObjectXml(superseded);
      }
    }
  }
  for (const CATIDOMElement_var& r : KDNPdmPeerChildren(iFunctionElement, "r")) {
    const std::string key = A(r, m_Key);
    std::string left, lockedBy;
    if (!RelationExists(key, &left)) {
      Message("WARNING", "The relation " + key + " does not exist.");
      continue;
    }
    if (!ItemExists(left, nullptr, &lockedBy) || lockedBy != m_User) {
      Message("ERROR", "The parent " + m_Store.ItemName(left) + " of the relation " + key + " is not checked out by " + m_User + ".");
      continue;
    }
    bool found = false;
    const std::string instance = A(r, "KdnInstanceName", &found);
    if (found) SetInfo(key, "CatiaInstanceName", instance);
    for (const char* group : {"catiaMatrix", "cadMatrix", "catiaProperties", "cadProperties"})
      for (const CATIDOMElement_var& g : KDNPdmPeerChildren(r, group))
        for (const CATIDOMElement_var& a : KDNPdmPeerChildren(g, "a"))
          SetInfo(key, KDNPdmPeerAttribute(a, "name"), KDNPdmPeerText(a));
    body += RelationXml(key);
  }
  return Respond(Document(iFunction, body + "<transactionStatus>" + (HasError() ? "FAILED" : "SUCCEEDED") +
                                         "</transactionStatus>"));
}

KDNPdmPeerAnswer KDNPdmPeerStoreServer::SetMultishapeInfo(const std::string& iFunction,
                                                          const CATIDOMElement_var& iFunctionElement) {
  // One root part and its multishape information: the information replaces
  // what the part held (KdnInfo "KdnMultishapeInfo"); the answer holds the
  // part.
  const std::vector<CATIDOMElement_var> parts = KDNPdmPeerChildren(iFunctionElement, "o");
  const std::vector<CATIDOMElement_var> infos = KDNPdmPeerChildren(iFunctionElement, "infoString");
  if (parts.size() != 1 || infos.size() != 1) {
    Message("ERROR", "SetMultishapeInfo needs one part and one infoString.");
    return Respond(Document(iFunction, ""));
  }
  const std::string key = A(parts[0], m_Key);
  if (key.empty() || !ItemExists(key)) {
    Message("ERROR", "The object " + key + " does not exist.");
    return Respond(Document(iFunction, ""));
  }
  SetInfo(key, "KdnMultishapeInfo", KDNPdmPeerText(infos[0]));
  Touch(key);
  return Respond(Document(iFunction, ObjectXml(key) + "<return>OK</return>"));
}

bool KDNPdmPeerStoreServer::Fetch(const KDNPdmPeerTransferEntry& iEntry, std::string& oBytes, std::string& oMessage) {
  const std::string& key = iEntry.pdmKey;
  const std::string fileKey = iEntry.fields.size() > 1 ? iEntry.fields[1] : std::string("-");
  if (fileKey.rfind("MS-", 0) == 0) {
    bool found = false;
    if (KDNPdmPeerFetchMultishapeFile(m_Store, key, fileKey, oBytes, found, oMessage)) return true;
    if (found) return false;
  }
  KDNPdmPeerSqlStatement& file =
      fileKey.empty() || fileKey == "-"
          ? S("SELECT checksum FROM vault WHERE item_key = ?1 AND is_latest = 1 AND ?2 = ?2")
          : S("SELECT checksum FROM vault WHERE item_key = ?1 AND file_key = ?2 AND is_latest = 1");
  file.Bind(1, key).Bind(2, fileKey);
  if (!file.Step()) {
    oMessage = "the object " + m_Store.ItemName(key) + " has no file";
    return false;
  }
  return m_Store.GetFile(file.Text(0), oBytes, oMessage);
}

bool KDNPdmPeerStoreServer::Store(const KDNPdmPeerTransferEntry& iEntry, std::string_view iBytes,
                                  std::string& oMessage) {
  const std::string& key = iEntry.pdmKey;
  std::string lockedBy;
  bool current = false;
  if (!ItemExists(key, nullptr, &lockedBy, &current)) {
    oMessage = "the object " + key + " does not exist";
    return false;
  }
  if (lockedBy != m_User || !current) {
    oMessage = "the object " + m_Store.ItemName(key) + " is not checked out by " + m_User;
    return false;
  }
  // The name kept for the file is the exchange-folder name, one path
  // component already; the vault file itself is named by its checksum.
  if (!CATIsSinglePathComponent(iEntry.fileName)) {
    oMessage = "the file name is no single path component";
    return false;
  }
  // A new multishape file is a file of its own of the item: the item's file
  // stays as it is. An ordinary document's entry names the session's
  // attribute of the item's own file.
  KDNPdmPeerSqlStatement& native =
      S("SELECT COALESCE((SELECT value FROM session_attrs WHERE session = '' AND name = 'NativeFileAttribute'), '')");
  const std::string nativeFileAttribute = native.Step() ? native.Text(0) : std::string();
  if (KDNPdmPeerIsMultishapeUpload(iEntry, nativeFileAttribute)) {
    if (!KDNPdmPeerStoreMultishapeFile(m_Store, iEntry, iBytes, oMessage)) return false;
    Touch(key);
    return true;
  }
  const bool newVersion = iEntry.fields.size() > 4 && (iEntry.fields[4] == "true" || iEntry.fields[3] == "true");
  std::string checksum;
  if (!m_Store.PutFile(std::string(iBytes), checksum, oMessage)) return false;
  const std::string now = KDNPdmPeerStoreNow();
  KDNPdmPeerSqlStatement& latest = S("SELECT id, version FROM vault WHERE item_key = ? AND is_latest = 1");
  latest.Bind(1, key);
  if (latest.Step() && !newVersion) {
    const int64_t id = latest.Integer(0);
    S("UPDATE vault SET file_name = ?, checksum = ?, size = ?, last_update = ? WHERE id = ?")
        .Bind(1, iEntry.fileName)
        .Bind(2, checksum)
        .Bind(3, int64_t(iBytes.size()))
        .Bind(4, now)
        .Bind(5, id)
        .Run();
  } else {
    S("UPDATE vault SET is_latest = 0 WHERE item_key = ?").Bind(1, key).Run();
    S("INSERT INTO vault(item_key, file_key, file_name, version, checksum, size, last_update, is_latest) "
      "VALUES(?1, 'F-' || ?1, ?2, (SELECT COALESCE(MAX(version), 0) + 1 FROM vault WHERE item_key = ?1), ?3, ?4, ?5, 1)")
        .Bind(1, key)
        .Bind(2, iEntry.fileName)
        .Bind(3, checksum)
        .Bind(4, int64_t(iBytes.size()))
        .Bind(5, now)
        .Run();
  }
  Touch(key);
  return true;
}
