#pragma once

#include <QString>

#include <functional>

// While the object lives, the first time this process puts a file in place
// at `sDestino` (a rename or a hard link onto that name) or makes the folder
// `sDestino` (even one that is there already, as a creation of the folders
// on a path does), `aparecer` runs just before: as another program or
// instance that makes its own file between the program's check and a later
// step. One at a time.
class CFicheroQueAparece
{
public:
    CFicheroQueAparece(const QString& sDestino, std::function<void()> aparecer);
    ~CFicheroQueAparece();
    CFicheroQueAparece(const CFicheroQueAparece&) = delete;
    CFicheroQueAparece& operator=(const CFicheroQueAparece&) = delete;

    // Whether `aparecer` has run.
    bool Aparecido() const;
};
