#!/usr/bin/env python3
"""Writes category index files for the tests: keyed archives made with
plistlib's UIDs. Standard input is a JSON object from each output file to
its tree, in which {"$class": "NSSet"} dictionaries stand for archived
objects of other classes."""
import json
import plistlib
import sys


def archive(root):
    objects = ["$null"]
    classes = {}

    def cls(name):
        if name not in classes:
            objects.append({"$classname": name, "$classes": [name, "NSObject"]})
            classes[name] = plistlib.UID(len(objects) - 1)
        return classes[name]

    def add(value):
        index = len(objects)
        if isinstance(value, str):
            objects.append(value)
        elif isinstance(value, (int, float)):
            objects.append(value)
        elif isinstance(value, list):
            objects.append(None)
            objects[index] = {"NS.objects": [add(v) for v in value], "$class": cls("NSArray")}
        elif isinstance(value, dict) and "$class" in value:
            objects.append({"$class": cls(value["$class"])})
        else:
            objects.append(None)
            keys = [add(k) for k in value]
            vals = [add(v) for v in value.values()]
            objects[index] = {"NS.keys": keys, "NS.objects": vals, "$class": cls("NSDictionary")}
        return plistlib.UID(index)

    top = add(root)
    return plistlib.dumps({"$archiver": "NSKeyedArchiver", "$version": 100000, "$top": {"root": top},
                           "$objects": objects}, fmt=plistlib.FMT_BINARY)


for path, tree in json.load(sys.stdin).items():
    with open(path, "wb") as f:
        f.write(archive(tree))
