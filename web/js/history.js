// Undo and redo of the input: each step is the whole input before a change. The keystrokes of one
// field typed without a pause are one step (as one edit of that field), every other change
// (another field, a load case added or removed, a proposal applied, a file opened) is a step of
// its own.

const PAUSE_MS = 1000;
const LIMIT = 200;

export class InputHistory {
  constructor(now = () => performance.now()) {
    this.now = now;
    this.undoSteps = [];
    this.redoSteps = [];
    this.lastKey = null;
    this.lastAt = -Infinity;
  }

  // Before fields change: key is the field typed into (null for a change that is no typing).
  record(fields, key = null) {
    const t = this.now();
    const sameEdit = key !== null && key === this.lastKey && t - this.lastAt < PAUSE_MS;
    this.lastKey = key;
    this.lastAt = t;
    if (sameEdit) return;
    this.undoSteps.push({ ...fields });
    if (this.undoSteps.length > LIMIT) this.undoSteps.shift();
    this.redoSteps = [];
  }

  get canUndo() {
    return this.undoSteps.length > 0;
  }
  get canRedo() {
    return this.redoSteps.length > 0;
  }

  // The input to go back to from the current one, or null.
  undo(current) {
    if (!this.canUndo) return null;
    this.redoSteps.push({ ...current });
    this.lastKey = null;
    return this.undoSteps.pop();
  }

  redo(current) {
    if (!this.canRedo) return null;
    this.undoSteps.push({ ...current });
    this.lastKey = null;
    return this.redoSteps.pop();
  }
}
