// The base of the player's model objects: construction marks the object initialised, and a
// model that keeps itself somewhere overrides InsertOrUpdate to write itself there.
#pragma once

class BaseData {
 public:
  BaseData() { Init(); }
  virtual ~BaseData() = default;
  BaseData(const BaseData&) = default;
  BaseData& operator=(const BaseData&) = default;

  void Init() { initialised_ = true; }
  bool IsInitialised() const { return initialised_; }
  // For a restore path that fills an object before its owner has wired it: the owner's getter
  // then wires and initialises it on first read.
  void MarkUninitialised() { initialised_ = false; }
  // Writes the object to its store; the base keeps nothing.
  virtual void InsertOrUpdate() {}

 private:
  bool initialised_ = false;
};
