#pragma once

#include <QString>

#include <functional>

// The run's private temporary folder "mf_refimg.N": a folder of the current
// user with mode 0700 (no group or other access) that is no symbolic link,
// under the user's runtime folder (or the system's temporary folder when
// that is not private).
class PrivateTempFolder {
public:
    struct Choice {
        int number = 0;
        QString path;
    };

    // The user's runtime folder when it is a private folder of ours, else
    // the system's temporary folder.
    static QString privateBase();

    // "<base>/mf_refimg.N" for the first N drawn from `nextNumber` whose
    // path is free or already a private folder of ours; the folder is not
    // created. After `attempts` draws the last one is answered (creating it
    // will then fail).
    static Choice choose(const QString& base, const std::function<int()>& nextNumber, int attempts = 1000);

    // A directory (not a link) owned by the current user, mode 0700.
    static bool isPrivateFolder(const QString& path);
    // Something (a file, folder or link, even a broken one) is at the path.
    static bool pathTaken(const QString& path);
    // Creates the folder with mode 0700 when it is missing; true when it is
    // then a private folder of ours.
    static bool ensure(const QString& path);
};
