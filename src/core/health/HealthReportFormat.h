#pragma once

#include "HealthReport.h"

#include <QJsonDocument>

#include <functional>

// How an entry is written in the text form; the default joins the names with "/".
using HealthPathText = std::function<QString(const HealthEntry&)>;

// The report for a terminal: a summary line, the breach list's state, then one section per
// issue that has findings. Never shows a password.
QString healthReportText(const HealthReport& report, const HealthPathText& pathText = {});

// The report for programs:
// { "now": seconds, "entries": n, "emptyPasswords": n, "distinctPasswords": n,
//   "expiringWithinDays": n, "cancelled": bool,
//   "breachList": { "checked": bool, "path": "...", "error": "..." },
//   "expired": [ {"path": [names], "expires": "2024/1/2 9:0:0", "expiresEpoch": seconds} ],
//   "expiringSoon": [ same ],
//   "reused": [ {"entries": [[names], [names], ...]} ],
//   "weak": [ {"path": [names], "score": 0..4, "strength": "Weak"} ],
//   "breached": [ {"path": [names], "count": n} ] }
// Times in the vault's local time text; the path is the list of names from the root's child.
QJsonDocument healthReportJson(const HealthReport& report);
