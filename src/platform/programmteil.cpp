/*
 * Loads optional program parts from shared objects on first use and remembers each outcome for the
 * rest of the run. ordner() gives the search folders in order, and laden() opens the first
 * matching file, resolves the table symbol and checks the table's leading version int.
 * programmteil() serialises callers with a mutex and caches the result per file name, failures
 * included.
 */
#include "platform/programmteil.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QStringList>
#include <map>
#include <mutex>

#include "platform/text.h"

#ifndef QUOVANA_TEILE_RELATIV
#define QUOVANA_TEILE_RELATIV "../lib/quovana"
#endif

namespace quovana {

namespace {

QStringList ordner() {
  QStringList liste;
  const QByteArray vorgabe = qgetenv("QUOVANA_PROGRAMMTEILE");
  // A folder set in the environment is searched before the program's own folders.
  if (!vorgabe.isEmpty()) liste << QString::fromLocal8Bit(vorgabe);
  const QString programm = QCoreApplication::applicationDirPath();
  liste << programm << QDir(programm).filePath(QStringLiteral(QUOVANA_TEILE_RELATIV));
  return liste;
}

struct Geladen {
  const void* tabelle = nullptr;
  std::string fehler;
};

Geladen laden(const std::string& datei, const char* symbol, int stand) {
  Geladen g;
  QString gesucht;
  for (const QString& o : ordner()) {
    const QString pfad = QDir(o).filePath(QString::fromStdString(datei));
    if (!QFileInfo::exists(pfad)) {
      // Folders without the file are collected as "a, b, c" for the message shown when no folder
      // has it.
      gesucht += (gesucht.isEmpty() ? QString() : QStringLiteral(", ")) + o;
      continue;
    }
    // Never unloaded: objects made by the part live until the program ends.
    auto* bibliothek = new QLibrary(pfad);
    // The first folder holding the file decides; a load failure there does not fall through to
    // later folders.
    if (!bibliothek->load()) {
      g.fehler = "Der Programmteil " + datei + " kann nicht geladen werden: " + kern_text(bibliothek->errorString());
      return g;
    }
    g.tabelle = reinterpret_cast<const void*>(bibliothek->resolve(symbol));
    // The table's first int must equal stand. A missing symbol or a different number both count as
    // a mismatch.
    if (!g.tabelle || *static_cast<const int*>(g.tabelle) != stand) {
      g.tabelle = nullptr;
      g.fehler = "Der Programmteil " + datei + " passt nicht zu diesem Programm.";
    }
    return g;
  }
  g.fehler = "Der Programmteil " + datei + " fehlt (gesucht in " + kern_text(gesucht) + ").";
  return g;
}

}  // namespace

const void* programmteil(const std::string& datei, const char* symbol, int stand, std::string& fehler) {
  // Results, failures included, are cached by file name, so a part that failed is not retried in
  // the same run. A later call for the same file gets the cached table whatever symbol and stand
  // it passes.
  static std::mutex sperre;
  static std::map<std::string, Geladen> teile;
  // The lock keeps two threads from loading the same part twice or racing on the map.
  std::lock_guard<std::mutex> halten(sperre);
  auto it = teile.find(datei);
  if (it == teile.end()) it = teile.emplace(datei, laden(datei, symbol, stand)).first;
  fehler = it->second.fehler;
  return it->second.tabelle;
}

}  // namespace quovana
