// The base of the player's model objects: construction marks the object initialised, and a
// model that keeps itself somewhere overrides InsertOrUpdate to write itself there. Each derived
// class names itself (VELOCARE_MAPPED_CLASS) so that the JSON mapper can build and write it.
#pragma once

#include "foundation/model_class.h"

class BaseData : public MappedObject {
 public:
  BaseData() { Init(); }
  virtual ~BaseData() = default;
  BaseData(const BaseData&) = default;
  BaseData& operator=(const BaseData&) = default;

  void Init() { initialised_ = true; }
  // The mapper has set the properties.
  void MarkInitialised() override { Init(); }
  bool IsInitialised() const { return initialised_; }
  // For a restore path that fills an object before its owner has wired it: the owner's getter
  // then wires and initialises it on first read.
  void MarkUninitialised() { initialised_ = false; }
  // Writes the object to its store; the base keeps nothing.
  virtual void InsertOrUpdate() {}

 private:
  bool initialised_ = false;
};
